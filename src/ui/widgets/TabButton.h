#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

class TabButtonGroup;

// A tab of a TabButtonGroup: clicking it makes it the group's selected tab. It joins its group
// when created.
class TabButton : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> selectedDisplay;
    engine::Ref<engine::GameObject> unselectedDisplay;
    engine::Ref<TabButtonGroup> group;

    void Awake() override;

    // Calls OnClick.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Appends this tab to its group.
    virtual void RegisterToGroup();
    // Makes this tab the group's selected tab and refreshes the group.
    virtual void OnClick();

    void ShowSelected();
    void ShowUnselected();
};
