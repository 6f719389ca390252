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

void SummonMovement::WalkToDestination() {
    if (!CanMove()) {
        if (animationController) animationController->SetToIdle();
        return;
    }
    if (Character* c = GetComponent<Character>(); c && targetMovementDestination)
        c->FaceDestination(targetMovementDestination->targetDestination);
    CharacterMovement::WalkToDestination();
}

void SummonMovement::RunToDestination() {
    if (!CanMove()) {
        if (animationController) animationController->SetToIdle();
        return;
    }
    if (Character* c = GetComponent<Character>(); c && targetMovementDestination)
        c->FaceDestination(targetMovementDestination->targetDestination);
    CharacterMovement::RunToDestination();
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
