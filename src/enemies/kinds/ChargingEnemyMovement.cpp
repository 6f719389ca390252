/*
 * Moves the enemy during its ram and decides when the ram ends. Stalling, a contact in front and
 * reaching the destination all lead to OnBump, which drops the destination and passes the bump to
 * the action. The class keeps no ram flag of its own: Ramming and Stunned read the action's flags
 * afresh each time, so one step can see them change halfway.
 */
#include "enemies/kinds/ChargingEnemyMovement.h"

#include "combat/animation/AnimationController.h"
#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/KnockUpController.h"
#include "enemies/kinds/ChargingEnemyAction.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"

ChargingEnemyAction* ChargingEnemyMovement::chargingAction() const {
    return dynamic_cast<ChargingEnemyAction*>(action());
}

bool ChargingEnemyMovement::Ramming() const {
    const ChargingEnemyAction* a = chargingAction();
    return a && a->isCharging;
}

bool ChargingEnemyMovement::Stunned() const {
    const ChargingEnemyAction* a = chargingAction();
    return a && a->isStunned;
}

void ChargingEnemyMovement::ResetStallTracking() {
    ResetTracked(previousTrackedPosition);
}

void ChargingEnemyMovement::OnBump() {
    // Two causes can fall in one step; the first bump sets the stun, so the second stops here.
    if (Stunned()) return;
    EndTargetMovementDestination();
    if (ChargingEnemyAction* a = chargingAction()) a->OnBump();
}

void ChargingEnemyMovement::ImportantFixedUpdate() {
    EnemyMovement::ImportantFixedUpdate();
    if (!Ramming()) return;
    // With the default values a ram at speed 8 covers 2.4 units in 0.3 s, far above the 0.5
    // needed, so a free ram does not count as stalled.
    if (StalledFor(previousTrackedPosition, minChargeMovement, maxChargeUnmovedTime)) OnBump();
}

void ChargingEnemyMovement::OnCollision(engine::Collision2D& collision) {
    const float before = lastCollision;
    EnemyMovement::OnCollision(collision);
    if (lastCollision == before || !Ramming()) return;  // no report this step
    ChargingEnemyAction* a = chargingAction();
    Character* c = character();
    if (!a || !c) return;
    // Front is judged along the ram's heading, so a contact behind it does not end the ram.
    const engine::Vector2 facing = a->chargeDirection.xy().normalized();
    if (c->PointIsAtFront(collision.GetContact(0).point, facing, collisionThreshold)) OnBump();
}

void ChargingEnemyMovement::Idle() {
    if (Ramming() || Stunned()) {
        StopContinuousMovement();
        return;
    }
    EnemyMovement::Idle();
}

void ChargingEnemyMovement::SetTargetMovementDestination(engine::Vector3 destination,
                                                         MovementState movementType) {
    CharacterAction* a = action();
    // Idle would stop the continuous movement, so a ram in its attack skips it and keeps running.
    if (!isAirborne() && !(a && a->isAttacking() && Ramming())) Idle();
    if (Ramming()) ResetStallTracking();
    const engine::Vector2 from = transform()->position().xy();
    // A straight-up or straight-down ram is clamped on its own axis by the area's rule.
    const engine::Vector2 clamped =
        AreaBounds::ClampToBoundsDirection(from, destination.xy(), boxCollider.get(), true);
    targetMovementDestination = MovementDestination({clamped.x, clamped.y, destination.z}, movementType);
}

bool ChargingEnemyMovement::AttackHoldsDestination() const {
    return !Ramming();
}

void ChargingEnemyMovement::RunToDestination() {
    if (!Ramming()) {
        EnemyMovement::RunToDestination();
        return;
    }
    if (!targetMovementDestination) return;
    if (!CanMove()) {
        if (animationController) animationController->SetToIdle();
        return;
    }
    movementState = MovementState::RUNNING;
    Move(targetMovementDestination->targetDestination - transform()->position(), chargingSpeed);
}

bool ChargingEnemyMovement::CanMove() {
    CharacterAction* a = action();
    if (!a) return true;
    // Attacking normally roots it, but the ram is itself an attack and must pass.
    return !a->isGrabbed() && !(a->isAttacking() && !Ramming()) && !a->isFlinching() && !a->isDown() &&
           !a->isDead && !Stunned();
}

void ChargingEnemyMovement::OnTargetDestinationReached() {
    EnemyMovement::OnTargetDestinationReached();
    // An unobstructed ram that arrives still ends in the stun.
    if (Ramming()) OnBump();
}

bool ChargingEnemyMovement::CanRepath() {
    return !(Ramming() || Stunned());
}
