/*
 * Runs the enemy's ram from aim to recovery. StartSpecial starts a routine that re-aims at the
 * target at the end of each frame until a clip event calls StartChargeMovement, which locks the
 * heading and hands it to the movement through DashAttack. While isCharging is set, Update checks
 * for hits; a bump reported by the movement class turns the ram into a timed stun. The movement
 * and decision classes read isCharging and isStunned, so the order in which those flags change
 * matters.
 */
#include "enemies/kinds/ChargingEnemyAction.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "combat/animation/ActionClips.h"
#include "combat/fighter/KnockUpController.h"
#include "enemies/Enemy.h"
#include "enemies/kinds/ChargeDirectionArrow.h"
#include "enemies/kinds/ChargingEnemyMovement.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

ChargingEnemyMovement* ChargingEnemyAction::chargingMovement() const {
    return dynamic_cast<ChargingEnemyMovement*>(movement());
}

void ChargingEnemyAction::AddStart() {
    // With no arrow yet, this makes one and hides it at once, so the template is instantiated
    // before the first wind-up.
    HideChargeDirection();
    EnemyAction::AddStart();
}

// --- Wind-up and aim --------------------------------------------------------------------------

void ChargingEnemyAction::StartSpecial() {
    isStunned = false;
    SetSuperArmor(1, 2, false);
    // A routine left from an earlier wind-up must end before the handle is overwritten, or two
    // would aim at once.
    StopAim();
    windingUp_ = true;
    aim_ = StartRoutine(AimRoutine());
    if (Character* c = character()) c->FaceDirection(chargeDirection);
    EndGrab();
    if (CharacterMovement* m = movement()) {
        m->EndDash();
        m->EndDodgeRoll();
        m->EndJump();
    }
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->chargeAttackClip) : 0.0f;
    if (animationController) animationController->StartCharge();
}

engine::Routine ChargingEnemyAction::AimRoutine() {
    while (true) {
        // Waiting first means the aim is sampled at the end of the frame; the loop has no exit of
        // its own and runs until StopAim stops it.
        co_await engine::WaitForEndOfFrame();
        SetChargeDirection();
        ShowChargeDirection();
        if (Character* c = character()) c->FaceDirection(chargeDirection);
    }
}

void ChargingEnemyAction::StopAim() {
    if (aim_.valid()) StopRoutine(aim_);
    aim_ = {};
}

void ChargingEnemyAction::SetChargeDirection() {
    auto* brain = GetComponent<EnemyController>();
    Character* target = brain ? brain->targetCharacter.get() : nullptr;
    if (!target) return;
    chargeDirection = target->transform()->position() - transform()->position();
    chargeDirection.z = 0.0f;
    // Degrees, counter-clockwise from +x: a target 3 right and 3 up gives atan2(3, 3), so 45; one
    // straight to the left gives 180.
    dashAttackRotation = std::atan2(chargeDirection.y, chargeDirection.x) * engine::Mathf::Rad2Deg;
}

void ChargingEnemyAction::ShowChargeDirection() {
    if (!chargeDirectionArrow) {
        engine::GameObject* made = arrowTemplate ? engine::Object::Instantiate(arrowTemplate) : nullptr;
        chargeDirectionArrow = made ? made->GetComponent<ChargeDirectionArrow>() : nullptr;
        if (!chargeDirectionArrow) {
            engine::Log::WarningOnce("ChargingEnemyAction.arrow." + name(),
                                     "ChargingEnemyAction: " + name() + " has no aiming arrow template \"" +
                                         arrowTemplate.name + "\"; its aim is not shown");
            return;
        }
    }
    ChargeDirectionArrow* arrow = chargeDirectionArrow.get();
    arrow->transform()->SetPosition(transform()->position());
    auto* brain = GetComponent<EnemyController>();
    if (brain && brain->targetCharacter) {
        const engine::Vector2 d = chargeDirection.xy();
        arrow->SetArrow(d, d.magnitude());
    }
    arrow->gameObject()->SetActive(true);
}

void ChargingEnemyAction::HideChargeDirection() {
    StopAim();
    windingUp_ = false;
    // Showing first is what creates a missing arrow; if the template yields none, the second test
    // skips it.
    if (!chargeDirectionArrow) ShowChargeDirection();
    if (chargeDirectionArrow) chargeDirectionArrow->gameObject()->SetActive(false);
}

// --- Ram, bump and stun -----------------------------------------------------------------------

void ChargingEnemyAction::StartChargeMovement() {
    // Only a wind-up releases a ram: the clip's event may come again after a bump or a flinch.
    if (!windingUp_) return;
    windingUp_ = false;
    // The aim stops before the ram begins, so a later end of frame cannot turn the heading that
    // DashAttack is about to use.
    StopAim();
    ShowChargeDirection();
    isCharging = true;
    DashAttack();
}

void ChargingEnemyAction::DashAttack() {
    ChargingEnemyMovement* m = chargingMovement();
    // Progress measured before this ram must not count toward its stall time.
    if (m) m->ResetStallTracking();
    dashAttackContinuousMovement.hasOwnRotation = true;
    dashAttackContinuousMovement.isTowardFacingDirection = false;
    dashAttackContinuousMovement.SetRotation(dashAttackRotation);
    if (m) m->SetContinuousMovement(&dashAttackContinuousMovement);
    const float rad = dashAttackRotation * engine::Mathf::Deg2Rad;
    if (Character* c = character()) c->FaceDirection({std::cos(rad), std::sin(rad), 0.0f});
    if (animationController) animationController->StartCharge();
    attackTimer = 1.0f;
}

void ChargingEnemyAction::OnBump() {
    if (isCharging) {
        // Idle must come while isCharging is still set: the charger's override then only stops the
        // continuous movement, whereas with both flags clear it would run the base idle.
        if (CharacterMovement* m = movement()) m->Idle();
        isCharging = false;
        if (animationController) animationController->EndCharge();
        Stun();
        char seconds[16];
        std::snprintf(seconds, sizeof seconds, "%.1f", stunDuration);
        engine::Log::Info("ChargingEnemyAction: " + name() + " bumps and is stunned for " + seconds + " s");
        // A timer left from an earlier stun would otherwise end this one early.
        CancelInvoke("EndStun");
        Invoke("EndStun", stunDuration);
    }
    HideChargeDirection();
}

// Works in two calls told apart by isStunned: OnBump's call finds it false and sets the grabbed
// pose, and BumpEnded's call finds it true and swaps that pose for the dash animation. The flag is
// set even without an animation controller.
void ChargingEnemyAction::Stun() {
    if (AnimationController* a = animationController.get()) {
        if (!isStunned) {
            a->SetBeingGrabbed(true);
            a->SetGrabbedTimer(1.0f);
        } else {
            a->SetBeingGrabbed(false);
            a->StartDash();
        }
    }
    isStunned = true;
}

void ChargingEnemyAction::EndStun() {
    // GetUp or a new wind-up may have cleared the stun while the timer was pending; the late call
    // then leaves the animation alone.
    if (!isStunned) return;
    isStunned = false;
    if (animationController) animationController->EndDash();
}

void ChargingEnemyAction::CheckChargeHit() {
    DoAttack(specialAttackHitValues);
}

void ChargingEnemyAction::CheckCharging() {
    if (isCharging) {
        // Set again on each update, so the timer cannot run down while the ram or the stun lasts.
        attackTimer = 1.0f;
        CheckChargeHit();
    } else if (isStunned) {
        attackTimer = 1.0f;
    }
}

void ChargingEnemyAction::Update() {
    ImportantUpdate();
    CheckCharging();
}

// --- Interruptions and hits -------------------------------------------------------------------

void ChargingEnemyAction::EndCharge() {
    HideChargeDirection();
    if (animationController) animationController->EndCharge();
    isCharging = false;
}

void ChargingEnemyAction::GetUp() {
    isStunned = false;
    EnemyAction::GetUp();
}

// Hiding also clears windingUp_, so a release event arriving after the flinch starts no ram;
// knock-up and death do the same.
void ChargingEnemyAction::OnFlinch() {
    HideChargeDirection();
    EnemyAction::OnFlinch();
}

void ChargingEnemyAction::OnKnockUp() {
    HideChargeDirection();
    EnemyAction::OnKnockUp();
}

void ChargingEnemyAction::OnDeath() {
    HideChargeDirection();
    EnemyAction::OnDeath();
}

void ChargingEnemyAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    // A stunned charger skips this block, so hits during the stun do not lower downCounter.
    if (!isStunned) {
        EndGrab();
        if (CharacterMovement* m = movement()) {
            m->EndDash();
            m->EndJump();
            m->EndDodgeRoll();
        }
        DropItem();
        --downCounter;
    }
    // A ramming charger is not turned toward whoever hits it.
    if (!isCharging && fragmentArmorCount <= 0) FaceTransform(source);
    if (knockUpController) knockUpController->OnInterrupted();
    Flinch();
    CheckSuperArmor(onHitEffect);
}

HitBox::HitResult ChargingEnemyAction::TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                                              const HitBox::HitProperties& hitProperties) {
    HitBox::HitResult result = EnemyAction::TryHit(hitBox, attackHitValues, hitProperties);
    if (result.isHit && hitBox && hitBox->character && hitBox->character->action)
        hitBox->character->action->KnockUp(chargeKnockUp);
    return result;
}

// --- Decisions --------------------------------------------------------------------------------

bool ChargingEnemyAction::CanAttack() {
    return !isCharging && !isStunned && EnemyAction::CanAttack();
}

bool ChargingEnemyAction::CanUseSpecialAttack() {
    return EnemyAction::CanUseSpecialAttack() && !isCharging && !isStunned;
}

// Distance never holds the ram back, while the basic attack is never in range; readiness is left
// to CanUseSpecialAttack.
bool ChargingEnemyAction::IsInSpecialAttackRange(Character* /*target*/) {
    return true;
}

bool ChargingEnemyAction::IsInAttackRange(Character* /*target*/) {
    return false;
}

// --- Facade and brain -------------------------------------------------------------------------

void ChargingEnemyAnimationController::StartChargeMovement() {
    if (auto* a = dynamic_cast<ChargingEnemyAction*>(characterAction.get())) a->StartChargeMovement();
}

void ChargingEnemyAnimationController::BumpEnded() {
    if (auto* a = dynamic_cast<ChargingEnemyAction*>(characterAction.get())) a->Stun();
}

bool ChargingEnemyController::CanDecide() {
    EnemyAction* a = enemyAction.get();
    auto* charger = dynamic_cast<ChargingEnemyAction*>(a);
    if (charger && (charger->isCharging || charger->isAttacking() || charger->isStunned)) return false;
    return EnemyController::CanDecide();
}
