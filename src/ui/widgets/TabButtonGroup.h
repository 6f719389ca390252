#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TabButton;

// Tabs of which one is shown selected. Empty entries (a tab placed at a later index) are skipped.
class TabButtonGroup : public engine::Component {
public:
    engine::Ref<TabButton> selectedTab;  // may be empty: every tab shows unselected
    std::vector<engine::Ref<TabButton>> tabs;

    void Start() override;

    // Puts the tab last, one entry more.
    void RegisterTab(TabButton* tab);
    // Puts the tab at that index, replacing what was there, growing the list to index + 1 entries
    // when it is shorter. A negative index is refused with a warning.
    void RegisterTab(TabButton* tab, int preferredIndex);
    void SelectTab(TabButton* tab);
    void UpdateTabDisplay();
    void IncreaseTabsSize();
    // Keeps the entries that fit.
    void SetTabsSize(int newSize);
};
