/*
 * Activate starts measuring afresh from the current position, so earlier movement does not count,
 * while Deactivate just clears isOn.
 */
#include "combat/AfterImageController.h"

void AfterImageController::Activate() {
    travelledDistance = 0.0f;
    isOn = true;
    previousPosition = transform()->position();
}
void AfterImageController::Deactivate() { isOn = false; }
void AfterImageController::Start() { previousPosition = transform()->position(); }
void AfterImageController::Update() {}
