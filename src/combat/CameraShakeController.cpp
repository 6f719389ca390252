/*
 * Awake publishes this object as the shared instance; the shake and zoom calls leave it unchanged.
 */
#include "combat/CameraShakeController.h"

void CameraShakeController::TryShake() {}
void CameraShakeController::TryZoomInstant() {}
void CameraShakeController::TryZoomIn() {}
void CameraShakeController::TryZoomOut() {}
void CameraShakeController::Awake() { instance = this; }
