#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that runs onClick when a pointer is released over it after pressing it there. Scene
// builders bind persistent calls (target + method name + argument, through the target's named-method
// table); code adds runtime listeners.
class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // Clicks from code: runs onClick when the button is active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
