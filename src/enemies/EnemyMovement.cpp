#include "enemies/EnemyMovement.h"

#include "combat/animation/AnimationController.h"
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

void EnemyMovement::WalkToDestination() {
    if (!CanMove()) {
        if (animationController) animationController->SetToIdle();
        return;  // the destination stays
    }
    FaceWhileMoving();
    CharacterMovement::WalkToDestination();
}

void EnemyMovement::RunToDestination() {
    if (!CanMove()) {
        if (animationController) animationController->SetToIdle();
        return;
    }
    FaceWhileMoving();
    CharacterMovement::RunToDestination();
}

void EnemyMovement::OnTargetDestinationReached() {
    CharacterMovement::OnTargetDestinationReached();
}

void EnemyMovement::OnCollision(engine::Collision2D& collision) {
    // At most one report per 0.5 s; a touch without contact points does not count.
    if (engine::Time::time() - lastCollision < 0.5f) return;
    if (collision.contactCount <= 0) return;
    lastCollision = engine::Time::time();
    Idle();
    OnObstacleCollided.Invoke(collision.GetContact(0));
}
