/*
 * Keeps a shield bearer's body, animation and defence in step with the item it holds. Whether it
 * has a shield is read afresh from the character's item, and SetActiveCharacter carries the answer
 * to the two bodies and the animation controllers, so it has to follow a change of item.
 * ShieldedHitBox sends frontal hits to OnShieldBeingHit, where they cost strength, and the rest to
 * the base hit box. The lock is the isCharging flag plus a timer; enough direct hits or the loss
 * of the shield end it early.
 */
#include "enemies/kinds/ShieldedAction.h"

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/props/Item.h"
#include "combat/vitals/Vital.h"
#include "core/settings/GlobalSettings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

bool ShieldedAction::hasShield() const {
    const Character* c = character();
    return c && c->hasItem();
}

// Falls back to the current controller when the matching body is not set. A body that is set but
// has no controller gives null, and callers must check for it.
AnimationController* ShieldedAction::activeAnimationController() const {
    engine::GameObject* shown = hasShield() ? characterWithShield.get() : characterNoShield.get();
    return shown ? shown->GetComponent<AnimationController>() : animationController.get();
}

void ShieldedAction::SetActiveCharacter() {
    const bool shield = hasShield();
    if (engine::GameObject* with = characterWithShield.get()) with->SetActive(shield);
    if (engine::GameObject* without = characterNoShield.get()) without->SetActive(!shield);
    AnimationController* shown = activeAnimationController();
    if (!shown) return;
    animationController = shown;
    if (CharacterMovement* m = movement()) m->animationController = shown;
    if (knockUpController) knockUpController->animationController = shown;
}

// --- Start-up, attack and lock ----------------------------------------------------------------

void ShieldedAction::AddStart() {
    if (hasShield())
        if (AnimationController* shown = activeAnimationController()) shown->TriggerPickUp();
    SetActiveCharacter();
    EnemyAction::AddStart();
}

// Replaces the base attack. The timer takes the item clip's length with a shield, otherwise that
// of the first melee clip; with neither clip it keeps its old value.
void ShieldedAction::Attack() {
    if (CharacterMovement* m = movement()) m->EndDash();
    if (hasShield() && actionClips && actionClips->itemAttackClip)
        attackTimer = engine::AnimationClip::LengthOf(actionClips->itemAttackClip);
    else if (actionClips && !actionClips->mAttackClips.empty())
        attackTimer = actionClips->mAttackClips.front().mLenght();
    if (animationController) animationController->TriggerAttack();
    attackType = AttackType::BASIC;
}

void ShieldedAction::StartSpecial() {
    StartChargeItem();
}

void ShieldedAction::StartChargeItem() {
    StartShieldLock();
}

// Two times run here: attackTimer covers only the raise clips, while the lock lasts
// shieldLockDuration. The hit count restarts so that hits taken before the lock do not help to
// break it.
void ShieldedAction::StartShieldLock() {
    attackTimer = mChargeClip.GetModifiedLength();
    isCharging = true;
    receivedBackAttacks = 0;
    if (animationController) animationController->StartCharge();
    CancelInvoke("EndShieldLock");
    Invoke("EndShieldLock", shieldLockDuration);
}

// Also called before the time is up, so the pending call is cancelled; otherwise it could cut a
// later lock short.
void ShieldedAction::EndShieldLock() {
    CancelInvoke("EndShieldLock");
    isCharging = false;
    if (animationController) animationController->EndCharge();
}

bool ShieldedAction::CanUseSpecialAttack() {
    return hasShield() && !isLocked() && EnemyAction::CanUseSpecialAttack();
}

// --- Blocks and direct hits -------------------------------------------------------------------

void ShieldedAction::OnShieldBeingHit(engine::Transform* /*sourceTransform*/,
                                      const OnHitEffect* onHitEffect) {
    CharacterMovement* m = movement();
    // The block animation is skipped in mid-attack or in the air, but the block still costs
    // strength.
    if (!isAttacking() && !(m && m->isAirborne()))
        if (AnimationController* shown = activeAnimationController()) {
            shown->SetFlinchVariation(0);  // the block
            shown->TriggerFlinch();
        }
    --shieldStrength;
    Character* self = character();
    // The item carries the count too, and gets it before a possible drop. From a strength of 5,
    // the fifth block brings it to 0 and the shield falls.
    if (Item* shield = self ? self->item.get() : nullptr)
        shield->durability = static_cast<float>(shieldStrength);
    if (shieldStrength <= 0) {
        engine::Log::Info("ShieldedAction: " + name() + "'s shield breaks");
        DropItem();
    }
    SetActiveCharacter();
    CreateOrOverrideOnHitEffect(onHitEffect, blockEffect);
}

// With backAttacksToFlip at 2, the first hit on a locked bearer leaves it locked and facing the
// same way; the second ends the lock and turns it to the source. The lock ends before Flinch runs,
// so OnFlinch then lets the base reaction through.
void ShieldedAction::OnBeingHit(engine::Transform* source, const OnHitEffect* /*onHitEffect*/) {
    ++receivedBackAttacks;
    SetActiveCharacter();
    if (!isLocked()) {
        FaceTransform(source);
    } else if (receivedBackAttacks >= backAttacksToFlip) {
        EndShieldLock();
        FaceTransform(source);
    }
    if (knockUpController) knockUpController->OnInterrupted();
    Flinch();
}

// Armour or being airborne stops the whole flinch. A locked bearer still gets the timer and the
// animation; OnFlinch alone decides whether the base reaction follows.
void ShieldedAction::Flinch() {
    if (IsArmored()) return;
    if (CharacterMovement* m = movement(); m && m->isAirborne()) return;
    flinchTimer = GlobalSettings::enemyFlinchingTime();
    if (AnimationController* shown = activeAnimationController()) {
        shown->SetFlinchVariation(1);
        shown->TriggerFlinch();
    }
    OnFlinch();
}

void ShieldedAction::OnFlinch() {
    if (isLocked() && receivedBackAttacks < backAttacksToFlip) return;  // the lock holds
    EnemyAction::OnFlinch();
}

// Fragment armour of level 2 or more with a count left refuses the launch unless the bearer is
// dead. A held shield refuses it too, until health is at 0 or below.
void ShieldedAction::KnockUp(const BezeirCurve& knockUpCurve) {
    if (!isDead && fragmentArmorLevel >= 2 && fragmentArmorCount > 0) return;
    const Character* self = character();
    const bool noHp = self && self->hpVital && self->hpVital->current <= 0;
    if (hasShield() && !noHp) return;
    EnemyAction::KnockUp(knockUpCurve);
}

void ShieldedAction::DropItem() {
    // The charge and the lock end even when the hand turns out to be empty.
    EndCharge();
    EndShieldLock();
    Character* self = character();
    Item* shield = self ? self->item.get() : nullptr;
    if (!shield) return;
    if (engine::Transform* section = BattleState::ActiveSection())
        shield->transform()->SetParent(section, true);
    // The hand is emptied before SetActiveCharacter, which would otherwise still find a shield and
    // keep showing the shielded body.
    self->item = nullptr;
    shield->OnItemDropped(transform()->position());
    SetActiveCharacter();
}

// --- The shield's hit box ---------------------------------------------------------------------

HitBox::HitResult ShieldedHitBox::ReceiveDamage(const HitProperties& hitProperties) {
    Character* self = character.get();
    ShieldedAction* bearer = shieldedAction.get();
    if (!self || !bearer) return HitBox::ReceiveDamage(hitProperties);
    if (!self->CanBeHit(hitProperties.hitsAirborne)) return {};
    const Character* source = hitProperties.sourceCharacter.get();
    const bool airborne = self->movement && self->movement->isAirborne();
    // A flipped fighter faces left: at x 4, a source at 3 is in front and one at 5 is behind.
    // Equal x counts as behind, because both comparisons are strict.
    const bool inFront =
        source && (self->isFlipped ? source->transform()->position().x < self->transform()->position().x
                                   : source->transform()->position().x > self->transform()->position().x);
    if (!source || !inFront || !bearer->hasShield() || airborne) return HitBox::ReceiveDamage(hitProperties);
    bearer->OnShieldBeingHit(hitProperties.sourceTransform.get(), hitProperties.onHitEffect);
    HitResult blocked;
    blocked.isHit = true;  // a landed hit of no damage: it counts for the attacker
    return blocked;
}
