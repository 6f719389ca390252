/*
 * Alternates between taking off and diving, with isCharging as the shared aloft flag. Attack sets
 * it, which blocks another take-off, allows the special and lets the hit box turn away hits that
 * do not reach airborne targets. StartSpecial clears it, so the dive can be hit normally, and
 * EndSpecial runs from a timer to set the recovery. The movement overrides drive the flyer without
 * asking CanMove.
 */
#include "enemies/kinds/FlyingEnemyAction.h"

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/KnockUpController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"

// --- Take-off, dive -----------------------------------------------------------------------------

void FlyingEnemyAction::Attack() {
    CharacterMovement* m = movement();
    // The attack timer lasts as long as the jump clip, or is 0 without a movement component.
    attackTimer = m ? engine::AnimationClip::LengthOf(m->jumpClip) : 0.0f;
    attackType = AttackType::BASIC;
    isCharging = true;
    if (animationController) {
        animationController->TriggerJump();
        animationController->SetHasItem(true);
    }
}

void FlyingEnemyAction::StartSpecial() {
    CharacterAction::StartSpecial();
    // From here the flyer is no longer aloft: ground hits reach it during the dive, and it must
    // take off again before the next special.
    isCharging = false;
    if (animationController) animationController->SetHasItem(false);
    const float t = specialAttackAnimation.GetModifiedLength(0, 2);
    attackTimer = t;
    // A call left from an earlier dive would cut this one short.
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", t);
}

void FlyingEnemyAction::EndSpecial() {
    const auto& clips = specialAttackAnimation.clips;
    const float third = clips.size() > 2 ? clips[2].GetDesiredDuration() : 0.0f;
    // Recovery is the third clip plus 0.2: a 0.5 clip gives 0.7, and with fewer than three clips
    // just the 0.2 remains.
    attackTimer = third + 0.2f;
    CharacterAction::EndSpecial();
}

void FlyingEnemyAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    if (animationController) animationController->SetHasItem(false);
    // A pending call means a dive is under way; left alone, it would reset attackTimer after the
    // hit had broken the dive off.
    if (IsInvoking("EndSpecial")) {
        CancelInvoke("EndSpecial");
        CancelSpecial();
    }
    EnemyAction::OnBeingHit(source, onHitEffect);
}

HitBox::HitResult FlyingEnemyAction::TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                                            const HitBox::HitProperties& hitProperties) {
    HitBox::HitResult result = EnemyAction::TryHit(hitBox, attackHitValues, hitProperties);
    if (result.isHit && hitBox && hitBox->character && hitBox->character->action)
        hitBox->character->action->KnockUp(knockUpDefault);
    return result;
}

// --- Decisions ----------------------------------------------------------------------------------

bool FlyingEnemyAction::CanAttack() {
    return EnemyAction::CanAttack() && !isAloft();
}

bool FlyingEnemyAction::CanUseSpecialAttack() {
    return EnemyAction::CanUseSpecialAttack() && isAloft();
}

bool FlyingEnemyAction::IsInSpecialAttackRange(Character* target) {
    return EnemyAction::IsInSpecialAttackRange(target);
}

// The target does not matter: taking off needs no reach, just being on the ground.
bool FlyingEnemyAction::IsInAttackRange(Character* /*target*/) {
    return !isAloft();
}

// --- Hit box ------------------------------------------------------------------------------------

HitBox::HitResult FlyingEnemyHitBox::ReceiveDamage(const HitProperties& hitProperties) {
    auto* flyer = character ? dynamic_cast<FlyingEnemyAction*>(character->action.get()) : nullptr;
    // The base is not called, so the hit does not get to its damage handling. A grenade blast,
    // sent with hitsAirborne false, misses an aloft flyer this way.
    if (flyer && flyer->isAloft() && !hitProperties.hitsAirborne) return {};
    return HitBox::ReceiveDamage(hitProperties);
}

// --- Movement -----------------------------------------------------------------------------------

bool FlyingEnemyMovement::CanMove() {
    CharacterAction* a = action();
    if (!a) return false;
    return !(a->isGrabbed() || a->isAttacking() || a->isFlinching() || a->isDown() || a->isDead) &&
           a->isCharging;
}

void FlyingEnemyMovement::WalkToDestination() {
    if (!targetMovementDestination) return;
    FaceWhileMoving();
    movementState = MovementState::WALKING;
    Move(targetMovementDestination->targetDestination - transform()->position(), walkingSpeed);
    if (animationController) animationController->SetToWalking();
}

void FlyingEnemyMovement::RunToDestination() {
    if (!targetMovementDestination) return;
    FaceWhileMoving();
    movementState = MovementState::RUNNING;
    Move(targetMovementDestination->targetDestination - transform()->position(), runningSpeed);
    if (animationController) animationController->SetToRunning();
}

void FlyingEnemyMovement::Walk(engine::Vector2 direction) {
    if (CharacterAction* a = action()) a->EndBlock();
    EndTargetMovementDestination();
    if (animationController) animationController->SetToWalking();
    movementState = MovementState::WALKING;
    // A zero direction keeps the old heading instead of clearing it.
    if (direction != engine::Vector2::zero()) moveDirection = direction;
}

void FlyingEnemyMovement::Run(engine::Vector2 direction) {
    if (CharacterAction* a = action()) a->EndBlock();
    EndTargetMovementDestination();
    if (animationController) animationController->SetToRunning();
    movementState = MovementState::RUNNING;
    if (direction != engine::Vector2::zero()) moveDirection = direction;
}
