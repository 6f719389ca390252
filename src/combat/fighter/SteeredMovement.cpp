/*
 * Puts a permission check and a turn to face in front of the base class's walking and running, and
 * turns obstacle touches into spaced reports.
 */
#include "combat/fighter/SteeredMovement.h"

#include "combat/animation/AnimationController.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"

bool SteeredMovement::FaceToMove() {
    if (!CanMove()) {
        if (animationController) animationController->SetToIdle();
        return false;
    }
    FaceWhileMoving();
    return true;
}

void SteeredMovement::WalkToDestination() {
    if (FaceToMove()) CharacterMovement::WalkToDestination();
}

void SteeredMovement::RunToDestination() {
    if (FaceToMove()) CharacterMovement::RunToDestination();
}

void SteeredMovement::OnCollision(engine::Collision2D& collision) {
    // A touch without contact points does not count.
    if (engine::Time::time() - lastCollision < kCollisionInterval) return;
    if (collision.contactCount <= 0) return;
    lastCollision = engine::Time::time();
    // Idling comes before the event, so a listener's new movement order is not cancelled by it.
    Idle();
    OnObstacleCollided.Invoke(collision.GetContact(0));
}
