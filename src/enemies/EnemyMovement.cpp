/*
 * Decides when an enemy may walk and where it faces, and measures whether a run has stalled. The
 * stall record is passed in, so separate runs can keep separate ones; ResetTracked must set it
 * before the first StalledFor.
 */
#include "enemies/EnemyMovement.h"

#include "combat/fighter/CharacterAction.h"
#include "enemies/Enemy.h"
#include "engine/core/Time.h"

Enemy* EnemyMovement::enemy() const {
    if (!enemy_) enemy_ = GetComponent<Enemy>();
    return enemy_.get();
}

void EnemyMovement::FaceWhileMoving() {
    Enemy* e = enemy();
    if (!e) return;
    if (e->targetCharacter)
        e->FaceDestination(e->targetCharacter->transform()->position());
    else if (targetMovementDestination)
        e->FaceDestination(targetMovementDestination->targetDestination);
}

bool EnemyMovement::CanMove() {
    CharacterAction* a = action();
    if (!a) return true;
    return !(a->isGrabbed() || a->isAttacking() || a->isFlinching() || a->isDown() || a->isCharging ||
             a->isDead);
}

void EnemyMovement::OnTargetDestinationReached() {
    CharacterMovement::OnTargetDestinationReached();
}

void EnemyMovement::ResetTracked(TrackedPosition& tracked) const {
    tracked.time = 0.0f;
    tracked.position = transform()->position().xy();
}

bool EnemyMovement::StalledFor(TrackedPosition& tracked, float minMovement, float maxUnmovedTime) const {
    // Distance is taken from the last mark, not the last step, so slow progress adds up: with
    // minMovement 0.1 and 0.03 a step, the fourth step (0.12) moves the mark and clears the time.
    if ((transform()->position().xy() - tracked.position).magnitude() > minMovement) {
        ResetTracked(tracked);
        return false;
    }
    tracked.time += engine::Time::fixedDeltaTime();
    return tracked.time > maxUnmovedTime;
}
