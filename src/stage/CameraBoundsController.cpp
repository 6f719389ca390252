/*
 * Publishes the controller as the shared instance on Awake, a later one replacing the earlier, and
 * remembers the transform last passed to SetNewTarget.
 */
#include "stage/CameraBoundsController.h"

engine::Ref<CameraBoundsController> CameraBoundsController::instance;

void CameraBoundsController::SetNewTarget(engine::Transform* newTarget) { targetTransform = newTarget; }
void CameraBoundsController::InitializeCamera() {}
engine::Vector2 CameraBoundsController::GetSize() const { return {}; }
void CameraBoundsController::Awake() { instance = this; }
void CameraBoundsController::Start() {}
void CameraBoundsController::LateUpdate() {}
void CameraBoundsController::ComputeGoal() {}
