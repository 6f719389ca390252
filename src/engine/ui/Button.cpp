/*
 * Turns left clicks into onClick through Press, which applies the same active and interactable
 * test to calls from code.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& d) {
    if (d.button != PointerEventData::InputButton::Left) return;
    Press();
}

}  // namespace engine
