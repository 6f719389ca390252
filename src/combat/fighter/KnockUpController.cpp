/*
 * Flies a launched fighter as one routine: KnockUp starts it, IEMoveToCurve advances currentTime
 * and lifts the visual frame by frame, and OnKnockUpEnd passes the fighter on to being down or to
 * its death. The sideways drift runs apart from it, in physics steps through
 * CheckContinuousMovement. Both read isActive and pauseTimer, so a hit stop set by OnInterrupted
 * holds them together.
 */
#include "combat/fighter/KnockUpController.h"

#include "combat/animation/AnimationController.h"
#include "combat/feedback/CameraShakeController.h"
#include "combat/feedback/GameFlairController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void KnockUpController::Awake() {
    if (!character) character = GetComponent<Character>();
}

void KnockUpController::KnockUp() {
    if (!enabled() || !knockUpCurve.data) return;
    isActive = true;
    if (character && character->movement) character->movement->EndTargetMovementDestination();
    const bool dead = character && character->action && character->action->isDead;
    for (const GameFlairValuesContainer* flair : dead ? selfDeathKnockUpFlairs : selfKnockUpFlairs)
        GameFlairController::SetFlair(flair, transform());
    // A new launch restarts the flight from the height the fighter is at.
    if (flight_.running()) StopRoutine(flight_);
    // The old routine has to be stopped before this: two would advance the same currentTime and
    // move the same visual.
    flight_ = StartRoutine(IEMoveToCurve());
}

engine::Routine KnockUpController::IEMoveToCurve() {
    currentTime = 0.0f;
    // The clone comes first: the calls below read activeCurve, and SetActiveCurveStartPoint
    // overwrites its first point, which copies of a curve record share.
    activeCurve = knockUpCurve.Clone();
    SetInvulnerable();
    SetContinuousMovement(activeCurve.movementData);
    SetActiveCurveStartPoint();
    while (true) {
        // Clearing isActive from outside also ends the flight here, with the same landing as a
        // finished arc.
        if (currentTime >= activeCurve.knockUpDuration || !isActive) {
            OnKnockUpEnd();
            co_return;
        }
        co_await engine::WaitForEndOfFrame();
        if (IsPaused()) continue;  // hit stop: the arc and the drift hold
        if (animationController) animationController->SetKnockUpTimer(currentTime);
        currentTime += engine::Time::deltaTime();
        // The curve is read by the fraction flown: with knockUpDuration 0.8 and currentTime 0.4
        // that is 0.5.
        SetKnockUpTransform(activeCurve.knockUpDuration > 0.0f ? currentTime / activeCurve.knockUpDuration
                                                               : 1.0f);
    }
}

void KnockUpController::OnInterrupted() {
    // A further hit sets the pause anew instead of adding to what is left.
    if (isActive) pauseTimer = activeCurve.pauseDuration;
}

bool KnockUpController::IsPaused() {
    // The frame that crosses zero still counts as paused: 0.1 left at 0.04 a frame gives three
    // paused frames.
    if (pauseTimer > 0.0f) {
        pauseTimer -= engine::Time::deltaTime();
        return true;
    }
    return false;
}

void KnockUpController::CheckContinuousMovement() {
    if (pauseTimer > 0.0f || !isActive || !activeContinuousMovement) return;
    const ContinuousMovementData& drift = *activeContinuousMovement;
    // Speed 2 with acceleration -1 and a step of 0.02 gives 1.98 on the first step. A flipped
    // fighter whose drift is not toward its facing has the sign turned twice and moves at +1.98.
    totalAcceleration += engine::Time::fixedDeltaTime() * drift.acceleration;
    float speed = drift.speed + totalAcceleration;
    if (character && character->isFlipped) speed = -speed;
    // A hit fighter faces its attacker: a drift away from the facing carries it off.
    if (!drift.isTowardFacingDirection) speed = -speed;
    if (character && character->movement) character->movement->MoveHorizontally(speed);
}

void KnockUpController::SetContinuousMovement(const ContinuousMovementData* continuousMovement) {
    activeContinuousMovement = continuousMovement;
    totalAcceleration = 0.0f;
}

void KnockUpController::SetInvulnerable() {
    if (isInvulnerableWhileKnockUp && character && character->action)
        character->action->SetInvulnerableTimer(activeCurve.knockUpDuration);
}

void KnockUpController::SetActiveCurveStartPoint() {
    if (!activeCurve.data || activeCurve.data->points.empty()) return;
    const float height = knockUpTransform ? knockUpTransform->localPosition().y : 0.0f;
    activeCurve.data->points[0] = {0.0f, height};
}

void KnockUpController::SetKnockUpTransform(float time) {
    if (!knockUpTransform) return;
    knockUpTransform->SetLocalPosition({0.0f, activeCurve.GetPosition(time).y, 0.0f});
}

void KnockUpController::OnKnockUpEnd() {
    isActive = false;
    // From inside the flight this only marks the routine; it ends right after.
    if (flight_.running()) StopRoutine(flight_);
    if (animationController) animationController->SetKnockUpTimer(0.0f);
    activeContinuousMovement = nullptr;
    if (!character || !character->action) return;
    CharacterAction* action = character->action.get();
    // isDead is read at landing as well as at launch, so a fighter killed in mid-air dies here
    // instead of going down.
    if (!action->isDead) {
        action->Down(true);
        return;
    }
    if (character->IsKlonder()) CameraShakeController::TryShake();
    if (character->movement) character->movement->Idle();
    if (animationController) animationController->TriggerDeath();
}
