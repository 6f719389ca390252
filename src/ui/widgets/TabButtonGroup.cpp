/*
 * Keeps the tab list and the selection, and redraws every tab from them on each change of
 * selection. Registering a tab does not redraw; Start does that for the first time.
 */
#include "ui/widgets/TabButtonGroup.h"

#include <string>

#include "engine/util/Log.h"
#include "ui/widgets/TabButton.h"

void TabButtonGroup::Start() {
    UpdateTabDisplay();
}

void TabButtonGroup::RegisterTab(TabButton* tab) {
    IncreaseTabsSize();
    tabs.back() = tab;
}

void TabButtonGroup::RegisterTab(TabButton* tab, int preferredIndex) {
    if (preferredIndex < 0) {
        engine::Log::Warning("TabButtonGroup on \"" + name() + "\": no tab index " +
                             std::to_string(preferredIndex));
        return;
    }
    // With 2 tabs and index 4 the list grows to 5, leaving entries 2 and 3 empty until other tabs
    // take them.
    if (static_cast<int>(tabs.size()) <= preferredIndex) SetTabsSize(preferredIndex + 1);
    tabs[static_cast<std::size_t>(preferredIndex)] = tab;
}

void TabButtonGroup::SelectTab(TabButton* tab) {
    // The tab is not looked up in the list; one that isn't registered leaves all the listed tabs
    // unselected.
    selectedTab = tab;
    UpdateTabDisplay();
}

void TabButtonGroup::UpdateTabDisplay() {
    for (const auto& tab : tabs) {
        if (!tab) continue;
        if (selectedTab && selectedTab == tab)
            tab->ShowSelected();
        else
            tab->ShowUnselected();
    }
}

void TabButtonGroup::IncreaseTabsSize() {
    SetTabsSize(static_cast<int>(tabs.size()) + 1);
}

void TabButtonGroup::SetTabsSize(int newSize) {
    tabs.resize(static_cast<std::size_t>(newSize < 0 ? 0 : newSize));
}
