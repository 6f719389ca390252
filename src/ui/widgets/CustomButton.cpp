/*
 * Runs optional callbacks after the base button has handled a press or release.
 */
#include "ui/widgets/CustomButton.h"

void CustomButton::OnPointerDown(engine::PointerEventData& eventData) {
    Button::OnPointerDown(eventData);
    if (pointerDownAction) pointerDownAction();
}

void CustomButton::OnPointerUp(engine::PointerEventData& eventData) {
    Button::OnPointerUp(eventData);
    if (pointerUpAction) pointerUpAction();
}
