/*
 * Keeps an enemy's combat state and answers what happens to it in a fight. Start-up and each GetUp
 * load the juggle count and fragment armour from battleStats, and hits then wear them down through
 * OnBeingHit and CheckSuperArmor. The range and permission tests only answer questions; the
 * decision loop asks them before it starts an attack. OnDeath reuses KnockUp for the last flight,
 * so isDead has to be set before that call.
 */
#include "enemies/EnemyAction.h"

#include "combat/animation/AnimationController.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/AttackHitValues.h"
#include "core/settings/GlobalSettings.h"
#include "enemies/Enemy.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"

Enemy* EnemyAction::enemy() const {
    return dynamic_cast<Enemy*>(character());
}

// --- Start-up and the frame pass --------------------------------------------------------------

void EnemyAction::AddStart() {
    specialAttackRegenTimer = specialAttackRegeneration;
    juggleCount = battleStats.juggleCount;
    if (battleStats.fragmentArmorLevel > 0)
        SetSuperArmor(battleStats.fragmentArmorLevel, GetFragmentArmorCount(), false);
    CharacterAction::AddStart();
}

void EnemyAction::Update() {
    ImportantUpdate();
    CheckSpecialAttackCount();
}

// Charges do not trickle back one by one. With the defaults of 3 charges and 5.0 of regeneration,
// the timer stands still until the third charge is spent, then runs down from 5.0 and restores all
// three at once.
void EnemyAction::CheckSpecialAttackCount() {
    if (specialAttackCount > 0) return;
    specialAttackRegenTimer -= engine::Time::deltaTime();
    if (specialAttackRegenTimer <= 0.0f) {
        specialAttackCount = maxSpecialAttackCount;
        OnSpecialAttackCountGenerated();
    }
}

void EnemyAction::ReduceSpecialAttackCount() {
    --specialAttackCount;
    // Only the charge that reaches zero restarts the wait; earlier ones leave the timer alone.
    if (specialAttackCount <= 0) specialAttackRegenTimer = specialAttackRegeneration;
}

int EnemyAction::GetFragmentArmorCount() const {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return 0;
    switch (gm->stageDifficulty) {
        case 0:
            return battleStats.fragmentArmorCountEasy;
        case 1:
            return battleStats.fragmentArmorCountMedium;
        case 2:
            return battleStats.fragmentArmorCountHard;
        default:
            return 0;
    }
}

// --- Decisions --------------------------------------------------------------------------------

bool EnemyAction::CanAttack() {
    CharacterMovement* m = movement();
    return !isAttacking() && !isFlinching() && !isGrabbed() && !isDown() && !(m && m->isAirborne());
}

bool EnemyAction::CanUseSpecialAttack() {
    // The qualified call skips virtual dispatch, so a kind that overrides CanAttack does not
    // change this answer. The charge count is not consulted here.
    return EnemyAction::CanAttack();
}

bool EnemyAction::IsInRange(Character* target, const AttackHitValues* hitValues) {
    Character* self = character();
    if (!target || !hitValues || !self) return false;
    // Range is the attack's own hit-box query rather than a distance, so a target is in range
    // exactly when its hit box is among those found.
    std::vector<HitBox*> found =
        HitBox::GetHitBoxes(hitValues, engine::Vector2::zero(), self, false, true, true);
    return HitBox::Contains<Character>(found, target);
}

bool EnemyAction::IsInAttackRange(Character* target) {
    return IsInRange(target, basicAttackHitValues);
}

bool EnemyAction::IsInSpecialAttackRange(Character* target) {
    return IsInRange(target, specialAttackHitValues);
}

void EnemyAction::CancelSpecial() {
    if (animationController) animationController->CancelSpecial();
}

// --- Attacking --------------------------------------------------------------------------------

void EnemyAction::DoAttack(const AttackHitValues* attackHitValues) {
    HitAttackArea(attackHitValues, &hitTagsFilter);
}

void EnemyAction::OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int /*damage*/) {
    Character* target = hitBox ? hitBox->character.get() : nullptr;
    if (!target || !attackHitValues) return;
    // A dead target is not pushed, while a target without an action still is.
    if (target->action && target->action->isDead) return;
    if (attackHitValues->knockbackData.intensity != 0.0f) attackHitValues->KnockBack(hitBox, character());
}

// --- Being hit --------------------------------------------------------------------------------

void EnemyAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    if (isGrabbed()) {
        CountGrabbedHit();
    } else {
        // Armour does not prevent the item drop or the interruption; it only suppresses the turn
        // and the flinch.
        DropItem();
        if (knockUpController) knockUpController->OnInterrupted();
        if (!IsArmored()) {
            FaceTransform(source);
            Flinch();
        }
    }
    // Comes last, so the flinch above was decided on the armour as it stood before this hit was
    // counted.
    CheckSuperArmor(onHitEffect);
}

void EnemyAction::CheckSuperArmor(const OnHitEffect* onHitEffect) {
    // With a stats count of 3, three airborne hits bring this to 0 and Enemy::CanBeHit refuses the
    // fourth. With a stats count of 0 it merely goes negative, because CanBeHit then applies no
    // limit.
    if (CharacterMovement* m = movement(); m && m->isAirborne()) --juggleCount;
    CharacterAction::CheckSuperArmor(onHitEffect);
}

void EnemyAction::Flinch() {
    if (IsArmored()) return;
    if (CharacterMovement* m = movement(); m && m->isAirborne()) return;
    flinchTimer = GlobalSettings::enemyFlinchingTime();
    if (animationController) animationController->TriggerFlinch();
    OnFlinch();
}

void EnemyAction::KnockUp(const BezeirCurve& knockUpCurve) {
    // Level 2 armour holds a living enemy on the ground while fragments remain.
    if (!isDead && fragmentArmorLevel >= 2 && fragmentArmorCount > 0) return;
    // Charge, dash, block and grab end before the arc starts. When the armour holds, the return
    // above leaves all of them running.
    EndCharge();
    if (CharacterMovement* m = movement()) m->EndDash();
    EndBlock();
    ReleaseFromGrab();
    CharacterAction::KnockUp(knockUpCurve);
}

void EnemyAction::Down(bool /*isAbsolute*/) {
    if (isDead) return;
    ResetAttackTimer();
    EndCharge();
    if (CharacterMovement* m = movement()) m->EndDash();
    EndBlock();
    ReleaseFromGrab();
    StartDownClip();
}

void EnemyAction::GetUp() {
    StartGetUpClip();
    // Standing up renews both limits, so every knockdown is followed by a full set of air hits and
    // armour fragments.
    juggleCount = battleStats.juggleCount;
    SetSuperArmor(battleStats.fragmentArmorLevel, GetFragmentArmorCount(), false);
}

void EnemyAction::UpdateDownTimer() {
    UpdateDownTimerAndGetUp();
}

void EnemyAction::Thrown() {
    // A destination set before the throw would otherwise still be pending afterwards.
    if (CharacterMovement* m = movement()) m->EndTargetMovementDestination();
}

// --- Death ------------------------------------------------------------------------------------

void EnemyAction::OnDeath() {
    // The HP vital calls this on every consume that finds it at zero; an enemy dies once, so
    // it drops its coins and raises its death event once.
    if (isDead) return;
    if (isGrabbed()) ReleaseFromGrab();
    Character* self = character();
    if (self) self->DropCoins();
    // Set before KnockUp, whose level 2 armour check holds only living enemies; otherwise an
    // armoured enemy would die without flying.
    isDead = true;
    KnockUp(knockUpDefault);
    if (self && self->hitBox) self->hitBox->SetEnabled(false);
    // Listeners find the enemy already dead, its coins dropped and its hit box off. The boss hook
    // follows them.
    if (self) GameEventManager::OnCharacterDeath(*self);
    OnBossDeath();
}
