/*
 * Runs a fighter with a normal and a rage body, and a charge that carries enemies.
 * ChangeCharacter(true) puts the rage body on and starts its timer; Update counts that down, and
 * at its end OnRageTimerEnd starts a closing special that schedules ToNormalMode as the fallback
 * for the way back. Carried fighters are held in grabbedHitboxes, with an enemy's decision loop
 * switched off meanwhile, so the list must be emptied through ReleaseGrab, which gives control
 * back first.
 */
#include "player/heroes/GenBantayAction.h"

#include <algorithm>
#include <string>

#include "combat/animation/ActionClips.h"
#include "combat/animation/Paperdoll.h"
#include "combat/feedback/DamageTextType.h"
#include "combat/feedback/GameFlairController.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/DecisionLoop.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/vitals/Vital.h"
#include "core/settings/GlobalSettings.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "player/SkillData.h"
#include "player/heroes/GenBantayAnimationController.h"

namespace {

// A carried fighter's decision loop: only enemies' are switched off and on by the carry.
DecisionLoop* EnemyBrainOf(Character* c) {
    // A fighter with another tag gives null here, so it can be carried but its control is left as
    // it is.
    if (!c || c->gameObject()->tag() != "Enemy") return nullptr;
    return c->GetComponent<DecisionLoop>();
}

}  // namespace

bool GenBantayAction::IsRageBodyOn() const {
    // The body object itself is asked, not isOnBurst: the flag drops when the closing special
    // starts, while the rage body stays on until the change back.
    const GenBantayAnimationController* rage = rageAnimationController.get();
    return rage && rage->gameObject()->activeSelf();
}

GenBantayAnimationController* GenBantayAction::RageBodyController() const {
    return rageAnimationController.get();
}

// --- Overrides --------------------------------------------------------------------------------

void GenBantayAction::EndCharge() {
    // The base version is skipped in rage, so the charge flags and the animation are ended by hand
    // below.
    if (!isOnBurst) {
        PlayerAction::EndCharge();
        return;
    }
    // The rage armour is not the charge's: it stays.
    isCharging = false;
    isChargeReady = false;
    if (animationController) animationController->EndCharge();
}

void GenBantayAction::StartSpecial() {
    ReleaseGrab();
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", mClipSpecialAttack.GetModifiedLength(0, 2));
    attackType = AttackType::SPECIAL;
    // The attack and the invulnerability last one clip longer than the special mode: with modified
    // lengths of 1, 2 and 1.5 seconds, EndSpecial comes at 3 and both timers run to 4.5.
    attackTimer = mClipSpecialAttack.GetModifiedLength(0, 3);
    SetInvulnerableTimer(attackTimer);
    PlayerAction::StartSpecial();
}

void GenBantayAction::OnFlinch() {
    ReleaseGrab();
    PlayerAction::OnFlinch();
}

void GenBantayAction::KnockUp(const BezeirCurve& knockUpCurve) {
    // Holds through the closing special too, as the rage body is still on then.
    if (IsRageBodyOn()) return;
    PlayerAction::KnockUp(knockUpCurve);
}

void GenBantayAction::OnKnockUp() {
    ReleaseGrab();
    PlayerAction::OnKnockUp();
}

// A call dropped here is made up for by ChangeCharacter, which checks the HP once the normal body
// is back.
void GenBantayAction::OnDeath() {
    // Death waits for the normal body (ToNormalMode).
    if (IsRageBodyOn()) return;
    ReleaseGrab();
    PlayerAction::OnDeath();
}

void GenBantayAction::OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int damage) {
    Character* target = hitBox ? hitBox->character.get() : nullptr;
    // The charge's hit is recognised by its attack values, compared by pointer with those of the
    // charge skill; other attacks go straight to the common handling.
    if (target && target->action && !target->action->isDead && chargeSkill &&
        attackHitValues == chargeSkill->attackHitValues)
        target->action->KnockUp(knockUpDefault);
    PlayerAction::OnHit(hitBox, attackHitValues, damage);
}

// The heal is a share of the damage, cut to what is left of this burst's budget, itself a share of
// total HP; fractions are dropped. With lifeStealPercent 25, maxLifeRegenPerBurst 50, 1000 total
// HP and 450 already healed, 400 damage would give 100, but the budget is 500 - 450, so 50 is
// returned.
int GenBantayAction::LifeStealFor(int damage) const {
    const Character* self = character();
    if (!self || !self->hpVital) return 0;
    const int heal = static_cast<int>(lifeStealPercent / 100.0f * static_cast<float>(damage));
    const int budget =
        static_cast<int>(maxLifeRegenPerBurst / 100.0f * static_cast<float>(self->hpVital->total)) -
        currenBurstLifeRegen;
    // std::clamp needs its upper bound to be no lower than its lower one, so a negative budget is
    // raised to 0 first.
    return std::clamp(heal, 0, std::max(budget, 0));
}

void GenBantayAction::OnHasHitEffect(int hitCount, int totalDamageDealt, const HitBox::KillResult& killResult,
                                     const AttackHitValues* attackHitValues) {
    Character* self = character();
    if (IsRageBodyOn() && self && self->hpVital && !isDead) {
        const int heal = LifeStealFor(totalDamageDealt);
        if (heal > 0) {
            // The budget is charged with the computed heal, however much of it the meter can still
            // take.
            currenBurstLifeRegen += heal;
            self->hpVital->Add(static_cast<float>(heal));
            if (self->hitBox) self->hitBox->ShowDamage(heal, DamageTextType::HP_HEAL);
            if (lifeStealVFX && engine::Templates::Has(lifeStealVFX.name)) {
                if (engine::GameObject* vfx = Instantiate(lifeStealVFX.name)) {
                    vfx->transform()->SetParent(transform(), false);
                    vfx->SetActive(true);
                }
            }
        }
    }
    PlayerAction::OnHasHitEffect(hitCount, totalDamageDealt, killResult, attackHitValues);
}

void GenBantayAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    if (IsRageBodyOn()) {
        engine::Log::Info("ONBEINGHIT!");
        // The common reaction lowers it again: hits in rage bring no knock-up nearer.
        ++downCounter;
    }
    PlayerAction::OnBeingHit(source, onHitEffect);
}

void GenBantayAction::SetAttackCounter(int newCounter) {
    if (!IsRageBodyOn()) {
        PlayerAction::SetAttackCounter(newCounter);
        return;
    }
    // The rage combo has two steps, 0 and 1: ContinueAttack passes the counter plus one, so 0 goes
    // to 1, and 1 gives 2, which wraps to 0.
    attackCounter = newCounter < 2 ? newCounter : 0;
    attackCounterTimer = GlobalSettings::comboMaxTime();
}

bool GenBantayAction::CanJump() {
    // As in the three checks below, isOnBurst blocks the move only for the timed rage; from the
    // closing special on, the common rules decide alone.
    return !isOnBurst && PlayerAction::CanJump();
}
bool GenBantayAction::CanJumpAttack() {
    return !isOnBurst && PlayerAction::CanJumpAttack();
}
bool GenBantayAction::CanDodgeRoll() {
    return !isOnBurst && PlayerAction::CanDodgeRoll();
}
bool GenBantayAction::CanCharge() {
    return !isOnBurst && PlayerAction::CanCharge();
}

void GenBantayAction::ContinueAttack() {
    CharacterMovement* m = movement();
    if (m) m->Idle();
    if (!IsRageBodyOn()) {
        // The common combo step: the step's modified clip at the fighter's attack speed.
        CharacterAction::Attack();
    } else {
        // This branch does not go through the common attack, so a running charge, block or dash is
        // ended here.
        EndCharge();
        EndBlock();
        if (m) m->EndDash();
        // A counter outside the list gives a null clip rather than a read past the end.
        const engine::AnimationClip* clip =
            attackCounter >= 0 && attackCounter < static_cast<int>(rageAttackClips.size())
                ? rageAttackClips[static_cast<std::size_t>(attackCounter)]
                : nullptr;
        attackType = AttackType::BASIC;
        attackTimer = engine::AnimationClip::LengthOf(clip);
        SetAttackSpeed(1.0f, attackTimer);
        if (animationController) animationController->TriggerAttack();
    }
    // The step moves on only after the clip was picked, since the pick uses the current one.
    SetAttackCounter(attackCounter + 1);
    OnBasicAttack();
}

void GenBantayAction::CheckSuperArmor(const OnHitEffect* onHitEffect) {
    // The rage armour shows every hit and never breaks.
    if (isOnBurst) {
        OnSuperArmorHit(onHitEffect);
        return;
    }
    PlayerAction::CheckSuperArmor(onHitEffect);
}

void GenBantayAction::Victory() {
    ReleaseGrab();
    PlayerAction::Victory();
}

void GenBantayAction::SwapOut(Player* swapInPlayer) {
    // Let go before the swap, or enemies held by a fighter that leaves could stay without their
    // decision loop.
    ReleaseGrab();
    PlayerAction::SwapOut(swapInPlayer);
}

// --- Rage -------------------------------------------------------------------------------------

void GenBantayAction::SetBody(bool rage) {
    GenBantayAnimationController* normal = normalAnimationController.get();
    GenBantayAnimationController* rageBody = rageAnimationController.get();
    // Unless both bodies are set nothing is switched, so the one that is on stays on.
    if (!normal || !rageBody) return;
    AnimationController* now = rage ? rageBody : normal;
    // The hand goes first, so the body switched on finds it under itself.
    if (Character* self = character())
        if (Paperdoll* hand = self->itemPaperdoll.get())
            hand->MoveTo(*now->transform(), now->spriteRenderer.get());
    normal->gameObject()->SetActive(!rage);
    rageBody->gameObject()->SetActive(rage);
    // The action and the movement each keep their own controller pointer; both must follow the
    // body, or one would go on driving the body just switched off.
    animationController = now;
    if (CharacterMovement* m = movement()) m->animationController = now;
}

void GenBantayAction::ChangeCharacter(bool isRageMode) {
    if (isRageMode) {
        // A counter from the normal combo could point past the rage clips.
        attackCounter = 0;
        SetBody(true);
        isOnBurst = true;
        currenBurstLifeRegen = 0;
        rageModeTimer = rageModeDuration;
        SetSuperArmor(2, 1, false);
        engine::Log::Info(gameObject()->name() + ": rage form for " +
                          std::to_string(static_cast<int>(rageModeDuration)) + " s");
        return;
    }
    // The event and its fallback: whichever comes first brings the normal body back.
    CancelInvoke("ToNormalMode");
    // When the event and the fallback both arrive, the second finds the normal body on and stops,
    // so the steps below run once per return.
    if (!IsRageBodyOn()) return;
    attackCounter = 0;
    SetBody(false);
    // After a full rage OnRageTimerEnd has already cleared the flag and the armour; this covers a
    // return while the rage time is still running.
    if (isOnBurst) {
        isOnBurst = false;
        SetSuperArmor(0, 0, false);
    }
    Character* self = character();
    engine::Log::Info(gameObject()->name() + ": back to normal form");
    // SetBody has already switched the rage body off, so this OnDeath passes the check that held
    // it back during rage.
    if (self && self->hpVital && self->hpVital->GetRate() <= 0.0f) {
        engine::Log::Info("should die");
        OnDeath();
    }
}

void GenBantayAction::OnRageTimerEnd() {
    StartSpecialRage();
    // Clearing the flag stops the countdown in Update, which would otherwise start the closing
    // special again every frame. The body stays in rage form for now.
    isOnBurst = false;
    SetSuperArmor(0, 0, false);
}

void GenBantayAction::ResetEndSpecialRage() {
    // Replaces a pending call, so an older one cannot end the new special early.
    CancelInvoke("EndSpecialRage");
    Invoke("EndSpecialRage", mClipSpecialAttackRage.GetModifiedLength(0, 2));
}

void GenBantayAction::StartSpecialRage() {
    ResetEndSpecialRage();
    // Three moments come from the same clips: with modified lengths of 1, 2, 1 and 1 seconds,
    // EndSpecialRage comes at 3, the attack and the invulnerability end at 4, and the fallback
    // ToNormalMode comes at 5.
    attackTimer = mClipSpecialAttackRage.GetModifiedLength(0, 3);
    SetInvulnerableTimer(attackTimer);
    // A flinch may cut the closing special before its ToNormalMode event: the body comes back at
    // the end of its clips all the same, or a hero at 0 HP would never die.
    CancelInvoke("ToNormalMode");
    Invoke("ToNormalMode", mClipSpecialAttackRage.GetModifiedLength());
    ReleaseGrab();
    // The special's start without the burst's quest report and zoom; its trigger reaches the
    // rage body, whose controller is the action's now.
    if (GenBantayAnimationController* rage = RageBodyController(); rage && rage != animationController.get())
        rage->TriggerSpecialAttack();
    CharacterAction::StartSpecial();
}

// Ends the special mode and its animation only; the change of body is left to ToNormalMode.
void GenBantayAction::EndSpecialRage() {
    isSpecialAttackMode = false;
    if (GenBantayAnimationController* rage = RageBodyController()) rage->TriggerEndSpecialAttack();
}

// --- Carrying ---------------------------------------------------------------------------------

void GenBantayAction::TryGrabEnemy() {
    if (isDown() || isDead || (knockUpController && knockUpController->isActive)) return;
    const AttackHitValues* values = chargeSkill ? chargeSkill->attackHitValues : nullptr;
    Character* self = character();
    if (!values || !self) return;
    // The grab reaches where the charge attack's own values place it, so tuning that attack moves
    // the grab as well.
    const engine::Vector3 origin = values->GetWorldOrigin(transform()->position(), self->isFlipped);
    HitBox::HitOption options(values, engine::Vector2::zero(), origin, nullptr, false, false);
    // The buffers must exist before the query below fills them.
    if (!HasNonAllocProperties()) InitializeNonAllocProperties();
    static const std::vector<std::string> kEnemies{"Enemy"};
    HitBox::GetHitBoxesNonAlloc(collider2DNonAlloc, hitBoxesNonAlloc, options, kEnemies);
    for (HitBox* box : hitBoxesNonAlloc)
        if (box) TryAddToGrabbed(box);
}

bool GenBantayAction::TryAddToGrabbed(HitBox* hitBox) {
    if (!hitBox) return false;
    // Refusing a box already held lets the grab be tried again and again during one charge without
    // listing an enemy twice, which would also pass it twice to HitTargets.
    for (const engine::Ref<HitBox>& held : grabbedHitboxes)
        if (held.get() == hitBox) return false;
    Character* c = hitBox->character.get();
    if (!c) return false;
    // Armoured enemies stand their ground.
    if (c->action && c->action->fragmentArmorLevel > 1 && c->action->fragmentArmorCount > 0) return false;
    grabbedHitboxes.emplace_back(hitBox);
    engine::Log::Info(gameObject()->name() + " carries " + c->gameObject()->name());
    if (DecisionLoop* brain = EnemyBrainOf(c)) {
        // Stopped before the loop loses control, as the loop can then no longer end a walk it had
        // begun.
        if (c->movement) c->movement->Idle();
        brain->hasControl = false;
    }
    return true;
}

void GenBantayAction::CarryGrabbed() {
    Character* self = character();
    if (!self) return;
    const engine::Vector3 p = transform()->position();
    const float ahead = self->isFlipped ? -1.0f : 1.0f;
    for (const engine::Ref<HitBox>& held : grabbedHitboxes) {
        Character* c = held ? held->character.get() : nullptr;
        // Everyone carried shares one spot, a unit ahead along the facing: a flipped fighter at
        // (4, 2) holds them at (3, 2), with z set to 0.
        if (c) c->SetNewPosition({p.x + ahead, p.y, 0.0f});
    }
}

void GenBantayAction::OnBump() {
    if (!grabbedHitboxes.empty())
        engine::Log::Info(gameObject()->name() + " slams " + std::to_string(grabbedHitboxes.size()) +
                          " carried enemies");
    // The hit comes before the release, because it reads the list that ReleaseGrab empties.
    HitGrabbed(chargeSkill ? chargeSkill->attackHitValues : nullptr);
    ReleaseGrab();
    ActivateWallEffects();
}

void GenBantayAction::HitGrabbed(const AttackHitValues* attackHitValues) {
    if (!attackHitValues || grabbedHitboxes.empty()) return;
    // Only references that still point to a hit box are passed on; the carried list itself is not
    // changed.
    std::vector<HitBox*> boxes;
    for (const engine::Ref<HitBox>& held : grabbedHitboxes)
        if (held) boxes.push_back(held.get());
    HitTargets(boxes, attackHitValues, GetHitProperties(attackHitValues));
}

void GenBantayAction::EnableGrabbed() {
    for (const engine::Ref<HitBox>& held : grabbedHitboxes) {
        Character* c = held ? held->character.get() : nullptr;
        // A dead fighter does not get its decision loop back.
        if (!c || (c->action && c->action->isDead)) continue;
        if (DecisionLoop* brain = EnemyBrainOf(c)) brain->hasControl = true;
    }
}

void GenBantayAction::ReleaseGrab() {
    // Control is given back before the clear, as EnableGrabbed finds the fighters through the
    // list.
    EnableGrabbed();
    grabbedHitboxes.clear();
}

void GenBantayAction::ActivateWallEffects() {
    for (const GameFlairValuesContainer* flair : onChargeWallHitEffects)
        GameFlairController::SetFlair(flair, transform());
}

void GenBantayAction::Update() {
    ImportantUpdate();
    // The rage time stands still while the battle is paused.
    if (isOnBurst && !BattleState::Paused()) {
        rageModeTimer -= engine::Time::deltaTime();
        if (rageModeTimer <= 0.0f) OnRageTimerEnd();
    }
    // A charge that ended without its bump lets go of what it carried.
    if (!grabbedHitboxes.empty() && !isAttacking()) ReleaseGrab();
    // Runs after the release check, so fighters let go in this frame are not moved once more.
    CarryGrabbed();
}
