/*
 * The static calls share one helper that sets a named trigger on the registered controller's
 * animator; Awake does the registering, so calls made before any controller wakes have no effect.
 */
#include "combat/feedback/CameraShakeController.h"

#include "engine/animation/Animator.h"

namespace {

void Trigger(const char* name) {
    CameraShakeController* controller = CameraShakeController::instance.get();
    if (controller && controller->animator) controller->animator->SetTrigger(name);
}

}  // namespace

void CameraShakeController::TryShake() {
    Trigger("shake");
}
void CameraShakeController::TryZoomInstant() {
    Trigger("zoom");
}
void CameraShakeController::TryZoomIn() {
    Trigger("zoom in");
}
void CameraShakeController::TryZoomOut() {
    Trigger("zoom out");
}
void CameraShakeController::Awake() {
    instance.Claim(this);
}
