#include "player/ActionButton.h"

#include "engine/ui/Button.h"
#include "player/UnlockablePlayerMoves.h"

void ActionButton::SetButtonState(ButtonState state) {
    engine::Button* button = customButton.get();
    if (!button) return;
    if (state == ButtonState::HIDDEN) {
        button->gameObject()->SetActive(false);
        return;
    }
    button->SetInteractable(state == ButtonState::ACTIVE);
    if (state == ButtonState::ACTIVE) button->gameObject()->SetActive(true);
}

void ActionButton::CheckState() {
    SetButtonState(linkedAction && linkedAction->unlocked ? ButtonState::ACTIVE : ButtonState::HIDDEN);
}
