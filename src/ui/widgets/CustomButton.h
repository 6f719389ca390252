#pragma once
#include <functional>

#include "engine/ui/Button.h"

// A button that also tells code when it is pressed and released (the move buttons).
class CustomButton : public engine::Button {
public:
    std::function<void()> pointerDownAction;
    std::function<void()> pointerUpAction;

    // The button's own handling first, then the action when set.
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
};
