#include "player/summons/SummonMovement.h"

#include "combat/animation/AnimationController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "player/summons/CharacterController.h"

void SummonMovement::Awake() {
    if (!controller) controller = GetComponent<CharacterController>();
}

bool SummonMovement::CanMove() {
    const CharacterAction* a = action();
    return !(a && a->isAttacking());
}

bool SummonMovement::FaceToMove() {
    if (!CanMove()) {
        if (animationController) animationController->SetToIdle();
        return false;
    }
    if (Character* c = GetComponent<Character>(); c && targetMovementDestination)
        c->FaceDestination(targetMovementDestination->targetDestination);
    return true;
}

void SummonMovement::WalkToDestination() {
    if (FaceToMove()) CharacterMovement::WalkToDestination();
}

void SummonMovement::RunToDestination() {
    if (FaceToMove()) CharacterMovement::RunToDestination();
}

void SummonMovement::OnTargetDestinationReached() {
    CharacterMovement::OnTargetDestinationReached();
}

void SummonMovement::OnCollision(engine::Collision2D& collision) {
    if (engine::Time::time() - lastCollision < kCollisionInterval) return;
    if (collision.contactCount <= 0) return;
    lastCollision = engine::Time::time();
    Idle();
    OnObstacleCollided.Invoke(collision.GetContact(0));
}
