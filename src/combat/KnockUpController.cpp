/*
 * Remembers the continuous movement a knock-up follows and reports itself as not paused.
 */
#include "combat/KnockUpController.h"

void KnockUpController::KnockUp() {}
void KnockUpController::OnInterrupted() {}
void KnockUpController::CheckContinuousMovement() {}
// Keeps only the pointer, so the data must outlive the movement. The acceleration restarts at zero
// so that what built up under the last movement does not carry over.
void KnockUpController::SetContinuousMovement(const ContinuousMovementData* continuousMovement) {
    activeContinuousMovement = continuousMovement;
    totalAcceleration = 0.0f;
}
void KnockUpController::SetInvulnerable() {}
void KnockUpController::SetActiveCurveStartPoint() {}
void KnockUpController::SetKnockUpTransform(float) {}
bool KnockUpController::IsPaused() { return false; }
void KnockUpController::OnKnockUpEnd() {}
void KnockUpController::Awake() {}
engine::Routine KnockUpController::IEMoveToCurve() { co_return; }
