/*
 * Remembers the last unlocked state, so UpdateDisplay can redraw the lock without arguments.
 */
#include "hub/PlayModeButton.h"

#include "engine/core/GameObject.h"

void PlayModeButton::SetDisplay(bool unlocked) {
    _unlocked = unlocked;
    UpdateDisplay();
}

void PlayModeButton::UpdateDisplay() {
    if (_lockObject) _lockObject->SetActive(!_unlocked);
}
