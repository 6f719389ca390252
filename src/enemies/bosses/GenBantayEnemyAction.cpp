/*
 * Runs the dog boss through its normal and rage forms, with barks, chained dashes and mines. At
 * low health a special leads to ChangeCharacter(true); at zero health the rage form plays a
 * closing special, and ChangeCharacter(false) then completes the death. A dash goes from DashWith
 * through an aiming delay to DashAttack, collects victims in grabbedHitboxes while isCharging is
 * set, and ends in OnBump once the movement component finds it stalled. closingDeathPending_ keeps
 * new attacks and dashes from interrupting the closing.
 */
#include "enemies/bosses/GenBantayEnemyAction.h"

#include <algorithm>
#include <cmath>

#include "combat/animation/ActionClips.h"
#include "combat/feedback/GameFlairController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonSkill.h"
#include "core/events/ProgressEvents.h"
#include "core/rules/Timeout.h"
#include "core/rules/TimeoutControl.h"
#include "core/settings/GlobalSettings.h"
#include "enemies/EnemyController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "services/Analytics.h"
#include "ui/audio/StaticAudioSource.h"

namespace {
// Delay between aiming and the start of the run.
constexpr float kAimTime = 0.2f;
// Has to exceed kAimTime: with 0.7 against 0.2 the attack timer is still running when DashAttack
// takes it over.
constexpr float kDashHold = 0.7f;
}  // namespace

GenBantayEnemyAction::GenBantayEnemyAction() = default;

BossEnemyAction::DefeatEvents GenBantayEnemyAction::GetDefeatEvents() const {
    return {AchievementEvent::DEFEAT_GEN_BANTAY_EASY, AchievementEvent::DEFEAT_GEN_BANTAY_HARD};
}

// True while the turn into rage is still to come and its skill is ready. The special's choice, the
// hit test and the damage cap share this test, so they change together once the form turns.
bool GenBantayEnemyAction::RageAhead() {
    return !isOnBurst && rageMode && rageMode->CanBeUsed();
}

// A missing vital or a total of 0 counts as no health, which passes every "at or below" test made
// on the result.
float GenBantayEnemyAction::HpFraction() const {
    const Character* c = character();
    const Vital* hp = c ? c->hpVital.get() : nullptr;
    if (!hp || hp->total <= 0) return 0.0f;
    return hp->current / static_cast<float>(hp->total);
}

// Looks at the rage object itself, not at isOnBurst; without a rage controller it stays false even
// in the burst.
bool GenBantayEnemyAction::RageFormOn() const {
    return rageAnimationController && rageAnimationController->gameObject()->activeSelf();
}

// --- Start ------------------------------------------------------------------------------------

void GenBantayEnemyAction::AddStart() {
    // Carries the owner and the one-second length that TryAddToGrabbed uses to space out strikes
    // on armoured targets.
    chargeTimeout = std::make_shared<SpecificTimeout>(this);
    chargeTimeout->SetTime(1.0f);
    SetChargeHitProperties();
    BossEnemyAction::AddStart();
}

void GenBantayEnemyAction::SetChargeHitProperties() {
    Character* self = character();
    // Init comes first because the lines below overwrite its values. The damage is worked out when
    // this method runs, not at each hit, so a later change of the dog's stats needs another call.
    chargeHitProperties.Init();
    if (self && dashHitValues)
        chargeHitProperties.damage =
            self->GetDamage(dashHitValues->GetPowerDifficultyScaled(), dashHitValues->attackType);
    chargeHitProperties.effectiveUp = 0.0f;
    chargeHitProperties.weakDown = 0.0f;
    chargeHitProperties.hitsAirborne = false;
    chargeHitProperties.canBeBlocked = true;
    chargeHitProperties.sourceCharacter = self;
    chargeHitProperties.sourceTransform = transform();
    chargeHitProperties.onHitEffect = dashHitValues ? dashHitValues->GetOnHitEffect() : nullptr;
}

// --- Decisions --------------------------------------------------------------------------------

bool GenBantayEnemyAction::IsInAttackRange(Character* target) {
    // A ready dash puts every target in range, however far away; otherwise the ordinary reach
    // decides.
    CoolingDownSkill* dash = isOnBurst ? trippleDash.get() : doubleDash.get();
    if (dash && dash->CanBeUsed()) return true;
    return BossEnemyAction::IsInAttackRange(target);
}

// The turn into rage is the only special chosen here, so nothing is offered before the health
// threshold or after the turn.
bool GenBantayEnemyAction::CanUseSpecialAttack() {
    return RageAhead() && HpFraction() <= kRageHpFraction && BossEnemyAction::CanUseSpecialAttack();
}

bool GenBantayEnemyAction::IsInSpecialAttackRange(Character* /*target*/) {
    return true;
}

void GenBantayEnemyAction::Attack() {
    // An attack now would take over the clips of the closing special.
    if (closingDeathPending_) return;
    if (isOnBurst) {
        if (trippleDash && trippleDash->CanBeUsed()) {
            DashWith(trippleDash.get());
            return;
        }
        // Clears what a dash or block left behind before a rage blow starts.
        EndCharge();
        EndBlock();
        if (CharacterMovement* m = movement()) m->EndDash();
        if (rageAttacks.size() < 2) return;  // refused at load; a dog built in code may lack them
        // Gives 0 or 1, which the size check above makes valid indexes.
        attackCounter = engine::Random::Range(0, 2);
        attackType = AttackType::BASIC;
        const ModifiedClip& clip = rageAttacks[static_cast<std::size_t>(attackCounter)];
        const float aspd = character() ? character()->GetAttackSpeed() : 1.0f;
        // A higher attack speed shortens the blow: a modified length of 1.2 seconds at speed 1.5
        // takes 0.8. The animation speed below also includes the clip's own scaling.
        attackTimer = clip.mLenght() / aspd;
        SetAttackSpeed(aspd * clip.scaledSpeed(), attackTimer);
        if (rageAnimationController) rageAnimationController->TriggerAttack();
        return;
    }
    // In the normal form a ready bark goes before a ready dash, and the combo fills the time while
    // both cool down.
    if (bark && bark->CanBeUsed()) {
        Bark();
    } else if (doubleDash && doubleDash->CanBeUsed()) {
        DashWith(doubleDash.get());
    } else {
        CharacterAction::Attack();
        SetAttackCounter(attackCounter + 1);
    }
}

void GenBantayEnemyAction::SetAttackCounter(int newCounter) {
    if (!isOnBurst) {
        BossEnemyAction::SetAttackCounter(newCounter);
        return;
    }
    // The rage has two blows, so 1 stays 1 and 2 goes back to 0.
    attackCounter = newCounter < 2 ? newCounter : 0;
    attackCounterTimer = GlobalSettings::comboMaxTime();
}

// --- Bark -------------------------------------------------------------------------------------

void GenBantayEnemyAction::Bark() {
    // Starts the animation and the skill; the mines wait for OnBarkEnd.
    ChargeAttack();
    if (bark) bark->Activate();
}

void GenBantayEnemyAction::ChargeAttack() {
    attackType = AttackType::CHARGE;
    attackTimer = actionClips ? engine::AnimationClip::LengthOf(actionClips->chargeAttackClip) : 0.0f;
    if (AnimationController* a = animationController.get()) a->TriggerChargeAttack();
}

void GenBantayEnemyAction::TryActivate(SummonSkill* skill) {
    if (skill && skill->CanBeUsed()) skill->Activate();
}

void GenBantayEnemyAction::OnBarkEnd() {
    engine::Log::Info("GenBantay: " + name() + " barks");
    // Each summon is tested by itself, so one that is cooling down does not hold back the other.
    TryActivate(barkMinesSummon.get());
    TryActivate(barkMinesSummon2.get());
}

// --- Dash -------------------------------------------------------------------------------------

void GenBantayEnemyAction::DashWith(CoolingDownSkill* skill) {
    // Cleared so that the first dash aims at the target. The skill is remembered because OnBump
    // asks it whether another dash may follow.
    chargeHasHit = false;
    activeDash = skill;
    StartDashAttack();
}

void GenBantayEnemyAction::StartDashAttack() {
    auto* brain = GetComponent<EnemyController>();
    Character* target = brain ? brain->targetCharacter.get() : nullptr;
    if (target) {
        engine::Vector2 aim;
        // After a run that caught someone the next one goes straight back: a rotation of 30
        // degrees gives an aim of about (-0.87, -0.5), which is -150 degrees.
        if (chargeHasHit) {
            const float rad = dashAttackRotation * engine::Mathf::Deg2Rad;
            aim = {-std::cos(rad), -std::sin(rad)};
        } else {
            aim = (target->transform()->position() - transform()->position()).xy();
        }
        // With dog and target on the same spot there is no direction, so the last rotation is
        // kept, as it is without a target.
        if (aim.sqrMagnitude() > 0.0f) dashAttackRotation = std::atan2(aim.y, aim.x) * engine::Mathf::Rad2Deg;
    }
    attackTimer = kDashHold;
    // Only one aimed dash may be pending at a time.
    CancelInvoke("DashAttack");
    Invoke("DashAttack", kAimTime);
}

void GenBantayEnemyAction::DashAttack() {
    if (closingDeathPending_) return;
    // Starts afresh for each run, so the next aim depends on this run's catch alone.
    chargeHasHit = false;
    isCharging = true;
    if (dashAudio) StaticAudioSource::Play(dashAudio);
    auto* m = dynamic_cast<GenBantayEnemyMovement*>(movement());
    // The time spent standing to aim must not count as a stall, or the dash could be stopped as
    // soon as it starts.
    if (m) m->ResetTracking();
    // A reference to the action's own movement data: the rotation is set on it first, and then its
    // address is handed to the movement component, so it must outlive the run.
    ContinuousMovementData& run = isOnBurst ? dashAttackRageContinuousMovement : dashAttackContinuousMovement;
    run.SetRotation(dashAttackRotation);
    if (m) m->SetContinuousMovement(&run);
    const float rad = dashAttackRotation * engine::Mathf::Deg2Rad;
    if (Character* c = character()) c->FaceDirection({std::cos(rad), std::sin(rad), 0.0f});
    if (animationController) animationController->StartCharge();
    attackTimer = 1.0f;
    // The skill is used when the run starts, not when it is aimed, so a dash cancelled during the
    // aim does not use it.
    if (activeDash) activeDash->Activate();
    engine::Log::Info("GenBantay: " + name() + " dashes at " +
                      std::to_string(static_cast<int>(dashAttackRotation)) + " degrees");
}

void GenBantayEnemyAction::CancelDash() {
    // Drops a dash that is still being aimed; a run already under way needs StopDash.
    CancelInvoke("DashAttack");
}

void GenBantayEnemyAction::Update() {
    ImportantUpdate();
    // Topped up each frame, so a run lasts until something stops it and not until the timer runs
    // out.
    if (isCharging) attackTimer = 1.0f;
    CarryGrabbed();
}

void GenBantayEnemyAction::CarryGrabbed() {
    if (!isCharging) return;
    const float rad = dashAttackRotation * engine::Mathf::Deg2Rad;
    // Victims are held one unit ahead along the dash: a dog at (2, 0) running at 180 degrees holds
    // them at (1, 0).
    const engine::Vector3 at = transform()->position() + engine::Vector3(std::cos(rad), std::sin(rad), 0.0f);
    for (const engine::Ref<HitBox>& box : grabbedHitboxes) {
        Character* c = box ? box->character.get() : nullptr;
        if (!c) continue;
        c->SetNewPosition(at);
        if (c->action && c->action->animationController) {
            c->action->animationController->SetBeingGrabbed(true);
            // Renewed on every frame of the run; EnableGrabbed sets it back to 0.
            c->action->animationController->SetGrabbedTimer(1.0f);
        }
    }
}

void GenBantayEnemyAction::TryGrabPlayer() {
    if (!dashHitValues) return;
    // The shared hit buffers are set up on first use.
    if (!HasNonAllocProperties()) InitializeNonAllocProperties();
    Character* self = character();
    HitBox::HitOption option(dashHitValues, engine::Vector2::zero(),
                             dashHitValues->GetWorldOrigin(transform()->position(), self && self->isFlipped),
                             self, false, false);
    static const std::vector<std::string> kPlayer{"Player"};
    HitBox::GetHitBoxesNonAlloc(collider2DNonAlloc, hitBoxesNonAlloc, option, kPlayer);
    for (HitBox* box : hitBoxesNonAlloc)
        if (box) TryAddToGrabbed(box);
}

void GenBantayEnemyAction::TryAddToGrabbed(HitBox* hitBox) {
    if (!hitBox) return;
    // The same box can be found by several grabs in one run, but is carried only once.
    for (const engine::Ref<HitBox>& carried : grabbedHitboxes)
        if (carried.get() == hitBox) return;
    Character* c = hitBox->character.get();
    if (!c) return;
    CharacterAction* a = c->action.get();
    if (!a || !a->HasFragmentArmor()) {
        // Makes StartDashAttack reverse the next dash.
        chargeHasHit = true;
        grabbedHitboxes.emplace_back(hitBox);
        // Others cannot strike the box while it is carried. HitGrabbed and EnableGrabbed turn it
        // back on.
        hitBox->canBeHit = false;
        // A klonder is brought to rest and loses its controller, which EnableGrabbed must give
        // back.
        if (c->IsKlonder()) {
            if (c->movement) c->movement->Idle();
            c->DisableController();
        }
        engine::Log::Info("GenBantay: " + name() + " carries " + c->name());
        return;
    }
    // Armoured: struck instead, at most once a second.
    if (!chargeTimeout || TimeoutControl::GetTimeout(c, *chargeTimeout) > 0.0f) return;
    // The timeout is added only when the strike lands, so a failed one can be tried again at the
    // next grab. A new object is registered each time, and chargeTimeout stays the pattern for
    // lookup and length.
    if (TryHit(hitBox, dashHitValues, chargeHitProperties).isHit) {
        auto timeout = std::make_shared<SpecificTimeout>(this);
        timeout->SetTime(chargeTimeout->time);
        TimeoutControl::AddTimeout(c, timeout);
    }
}

// Clearing isCharging stops the carrying, the timer's top-up and the stall check. Victims are left
// in the list for the caller to strike or release.
void GenBantayEnemyAction::EndRun() {
    isCharging = false;
    if (CharacterMovement* m = movement()) {
        m->StopContinuousMovement();
        m->Idle();
    }
    if (animationController) animationController->EndCharge();
}

// Ends a dash at either stage without striking the victims; only a running one has any to release.
void GenBantayEnemyAction::StopDash() {
    CancelDash();
    if (!isCharging) return;
    EndRun();
    EnableGrabbed();
}

void GenBantayEnemyAction::OnBump() {
    EndRun();
    // Must come before EnableGrabbed, which empties the list of victims.
    HitGrabbed(dashHitValues);
    EnableGrabbed();
    OnDashEnd();
    ActivateWallEffects();
    engine::Log::Info("GenBantay: " + name() + "'s dash is stopped");
    // Dashes are chained here: as long as the same skill can still be used, the next one is aimed
    // at once.
    if (!closingDeathPending_ && activeDash && activeDash->CanBeUsed()) StartDashAttack();
}

void GenBantayEnemyAction::HitGrabbed(const AttackHitValues* attackHitValues) {
    std::vector<HitBox*> boxes;
    for (const engine::Ref<HitBox>& box : grabbedHitboxes) {
        if (!box) continue;
        // Has to be on again before the blow, as TryAddToGrabbed switched it off.
        box->canBeHit = true;
        boxes.push_back(box.get());
    }
    if (boxes.empty()) return;
    // Works on a separate list, so a change to grabbedHitboxes during the blows does not disturb
    // it.
    HitTargets(boxes, attackHitValues, GetHitProperties(attackHitValues));
}

void GenBantayEnemyAction::OnHit(HitBox* hitBox, const AttackHitValues* attackHitValues, int damage) {
    Character* target = hitBox ? hitBox->character.get() : nullptr;
    // Recognises the dash by the identity of its hit values, so only its blows knock the target up
    // here.
    if (target && target->action && attackHitValues && attackHitValues == dashHitValues)
        target->action->KnockUp(knockUpDefault);
    BossEnemyAction::OnHit(hitBox, attackHitValues, damage);
}

// Undoes what grabbing and carrying did to each victim, then forgets them; a second call finds an
// empty list.
void GenBantayEnemyAction::EnableGrabbed() {
    for (const engine::Ref<HitBox>& box : grabbedHitboxes) {
        HitBox* b = box.get();
        Character* c = b ? b->character.get() : nullptr;
        if (!c) continue;
        if (c->IsKlonder()) c->EnableController();
        if (c->action && c->action->animationController) {
            c->action->animationController->SetBeingGrabbed(false);
            c->action->animationController->SetGrabbedTimer(0.0f);
        }
        b->canBeHit = true;
    }
    grabbedHitboxes.clear();
}

void GenBantayEnemyAction::OnDashEnd() {
    for (SummonSkill* mines : {dashMinesSummon.get(), dashMinesSummon2.get()}) {
        if (!mines || !mines->CanBeUsed()) continue;
        mines->Activate();
        engine::Log::Info("GenBantay: " + name() + " leaves mines where its dash stopped");
    }
}

void GenBantayEnemyAction::ActivateWallEffects() {
    // Entries can be null, since linking keeps a place for an unknown effect.
    for (const GameFlairValuesContainer* effect : onChargeWallHitEffects)
        if (effect) GameFlairController::SetFlair(effect, transform());
}

void GenBantayEnemyAction::EndCharge() {
    if (animationController) animationController->EndCharge();
    BossEnemyAction::EndCharge();
}

// --- The rage ---------------------------------------------------------------------------------

void GenBantayEnemyAction::StartSpecial() {
    // The end is due after the first two clips. The form does not change here but when the
    // animation facade calls ToRageMode.
    ResetEndSpecial(0, 2);
    HoldForSpecial();
    SetSuperArmor(2, 1, false);
    if (rageMode) UseSkill(*rageMode, true);
    engine::Log::Info("GenBantay: " + name() + " turns into its rage");
    CharacterAction::StartSpecial();
}

// Swaps the two form objects so that one is shown and the other hidden, and points the users of
// the animation controller at the new one. The counter restarts because the forms have combos of
// different lengths.
void GenBantayEnemyAction::ChangeCharacter(bool isRageMode) {
    attackCounter = 0;
    if (normalAnimationController) normalAnimationController->gameObject()->SetActive(!isRageMode);
    if (rageAnimationController) rageAnimationController->gameObject()->SetActive(isRageMode);
    isOnBurst = isRageMode;
    GenBantayEnemyAnimationController* form =
        isRageMode ? rageAnimationController.get() : normalAnimationController.get();
    if (form) {
        animationController = form;
        // The movement component holds its own reference and would otherwise go on driving the
        // hidden form.
        if (CharacterMovement* m = movement()) m->animationController = form;
    }
    if (isRageMode) {
        SetSuperArmor(2, 1, false);
        return;
    }
    closingDeathPending_ = false;
    // Only now can the dog die: OnDeath refuses while the rage object is active, so the swap above
    // has to come first.
    if (HpFraction() <= 0.0f) {
        engine::Log::Info("GenBantay: " + name() + " falls back to its normal form and dies");
        OnDeath();
    }
}

void GenBantayEnemyAction::EndSpecial() {
    if (rageMode) UseSkill(*rageMode, true);
    BossEnemyAction::EndSpecial();
}

void GenBantayEnemyAction::StartSpecialRage() {
    // A dash aimed or running now would take the form's clips over and cut the closing, whose
    // end is the only way back to the normal form and death.
    closingDeathPending_ = true;
    StopDash();
    ResetEndSpecialRage();
    // Counts three clips, while the end trigger comes after two: with clips of 0.5, 1 and 0.5
    // seconds the trigger fires at 1.5 and the timer ends at 2.
    attackTimer = mClipSpecialAttackRage.GetModifiedLength(0, 3);
    SetSuperArmor(2, 1, false);
    engine::Log::Info("GenBantay: " + name() + " plays its closing special");
    // In the rage the form's facade is the rage one: its special trigger starts the closing.
    CharacterAction::StartSpecial();
}

void GenBantayEnemyAction::ResetEndSpecialRage() {
    CancelInvoke("EndSpecialRage");
    Invoke("EndSpecialRage", mClipSpecialAttackRage.GetModifiedLength(0, 2));
}

// Only lets the animation move on to its last part; the return to the normal form comes through
// ToNormalMode.
void GenBantayEnemyAction::EndSpecialRage() {
    if (rageAnimationController) rageAnimationController->TriggerEndSpecialAttack();
}

// In the rage every hit is handled as one on super armour, whatever the base class would decide.
void GenBantayEnemyAction::CheckSuperArmor(const OnHitEffect* onHitEffect) {
    if (isOnBurst) {
        OnSuperArmorHit(onHitEffect);
        return;
    }
    BossEnemyAction::CheckSuperArmor(onHitEffect);
}

void GenBantayEnemyAction::KnockUp(const BezeirCurve& knockUpCurve) {
    // The rage form cannot be thrown into the air.
    if (RageFormOn()) return;
    BossEnemyAction::KnockUp(knockUpCurve);
}

void GenBantayEnemyAction::OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) {
    if (RageFormOn()) {
        ++downCounter;
        // At zero health the rage form starts its closing special and skips the usual reaction to
        // a hit.
        if (HpFraction() <= 0.0f) {
            downCounter = 0;
            SetSuperArmor(0, 0, false);
            StartSpecialRage();
            return;
        }
    }
    BossEnemyAction::OnBeingHit(source, onHitEffect);
}

void GenBantayEnemyAction::OnDeath() {
    // In the rage form death is put off until ChangeCharacter(false). The isDead test keeps a
    // second call from reporting the same defeat twice.
    if (RageFormOn() || isDead) return;
    EnemyAction::OnDeath();
    // Its own kind: the death hub reports only plain enemies.
    if (const auto* self = dynamic_cast<const Enemy*>(character())) {
        Analytics::BeatUpEnemy(self->element, self->name(), self->HasBossData());
        ProgressEvents::ReportEnemyTypeDefeated(self->element);
    }
}

// --- Flinch and knock-up: never the turn into rage ----------------------------------------------

void GenBantayEnemyAction::OnFlinch() {
    // A dash still being aimed must not start after the flinch.
    CancelDash();
    if (isCharging) {
        EnableGrabbed();
    }
    EnemyAction::OnFlinch();
}

void GenBantayEnemyAction::OnKnockUp() {
    CancelDash();
    // Victims are let go whether or not a run is under way; with none held this does nothing.
    EnableGrabbed();
    EnemyAction::OnKnockUp();
}

// --- Facade -----------------------------------------------------------------------------------

GenBantayEnemyAction* GenBantayEnemyAnimationController::bantay() const {
    return dynamic_cast<GenBantayEnemyAction*>(characterAction.get());
}

void GenBantayEnemyAnimationController::ToRageMode() {
    if (GenBantayEnemyAction* a = bantay()) a->ChangeCharacter(true);
}

void GenBantayEnemyAnimationController::ToNormalMode() {
    if (GenBantayEnemyAction* a = bantay()) a->ChangeCharacter(false);
}

void GenBantayEnemyAnimationController::OnBarkEnd() {
    if (GenBantayEnemyAction* a = bantay()) a->OnBarkEnd();
}

void GenBantayEnemyAnimationController::GrabPlayer() {
    // Victims are caught only when the animation calls this, while carrying them goes on in every
    // Update.
    if (GenBantayEnemyAction* a = bantay()) a->TryGrabPlayer();
}

void GenBantayEnemyAnimationController::OnArmorChange(int level, int count) {
    if (!statusIconRenderer) return;
    GenBantayEnemyAction* a = bantay();
    if (!a || !a->isOnBurst) {
        AnimationController::OnArmorChange(level, count);
        return;
    }
    // In the rage the icon stays on without a number, whatever level and count are passed in.
    statusIconRenderer->gameObject()->SetActive(true);
    if (armorStatusText) armorStatusText->text.clear();
}

// --- Movement, fighter and HP -----------------------------------------------------------------

void GenBantayEnemyMovement::ResetTracking() {
    ResetTracked(previousTrackedPosition);
}

// Applies only to a run under way. A dash has no fixed length: it ends when the dog has stayed
// nearly in place for long enough, as it does against a wall.
void GenBantayEnemyMovement::CheckBlockedDashing() {
    auto* a = dynamic_cast<GenBantayEnemyAction*>(action());
    if (!a || !a->isCharging) return;
    if (StalledFor(previousTrackedPosition, minChargeMovement, maxChargeUnmovedTime)) a->OnBump();
}

void GenBantayEnemyMovement::ImportantFixedUpdate() {
    EnemyMovement::ImportantFixedUpdate();
    // Checked after the base class has done its step, so the position compared includes it.
    CheckBlockedDashing();
}

bool GenBantayCharacter::CanBeHit(bool hitsAirborne) {
    auto* a = dynamic_cast<GenBantayEnemyAction*>(action.get());
    // While the turn is due but not yet made, the dog cannot be hit. RageAhead becomes false in
    // the burst, and hits count again.
    if (a && a->RageAhead() && a->HpFraction() <= GenBantayEnemyAction::kRageHpFraction) return false;
    return Enemy::CanBeHit(hitsAirborne);
}

void GenBantayHpVital::Consume(int count) {
    auto* a = GetComponent<GenBantayEnemyAction>();
    if (a && a->RageAhead()) {
        const int floor = static_cast<int>(static_cast<float>(total) * GenBantayEnemyAction::kRageHpFraction);
        // Until the turn, no hit takes health below the rage threshold: with a floor of 250 and
        // 300 left, a hit of 80 costs 50, and the next costs 0. The inner max keeps the upper
        // bound from falling below 0, which std::clamp does not allow.
        count = std::clamp(count, 0, std::max(0, currentInt() - floor));
    }
    EnemyHpVital::Consume(count);
}
