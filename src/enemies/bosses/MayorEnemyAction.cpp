/*
 * Runs the mayor's fight decisions and the timing of its attacks. Attack picks between calling
 * thugs, the triple slam and the ordinary combo, while the special path plays the burst. A triple
 * slam is laid out up front as six calls by name, alternating ToCharge and EndCharge, and these
 * meet in isCharging: a slam happens only if the crouch before it is still on. slamIndex is reset
 * at the start of a run and moved on by CreateEarthSpikes, so spikes follow the slams in order. A
 * flinch or knock-up removes the calls still pending.
 */
#include "enemies/bosses/MayorEnemyAction.h"

#include <string>

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/projectiles/ThrownObject.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonSkill.h"
#include "combat/vitals/Vital.h"
#include "enemies/EnemyController.h"
#include "enemies/boss/IndicatorController.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "ui/effects/InstantiatedEffect.h"

namespace {

constexpr float kHardCrouch = 0.2f;  // the second and third crouches on HARD

}  // namespace

EnemyController* MayorEnemyAction::Controller() const {
    return GetComponent<EnemyController>();
}

// Without a character or an HP vital the ratio counts as full, which keeps the thugs from being
// called.
float MayorEnemyAction::HpRatio() const {
    const Character* c = character();
    return c && c->hpVital ? c->hpVital->GetRate() : 1.0f;
}

// Exactly half HP already counts: 50 of 100 gives 0.5 and passes.
bool MayorEnemyAction::ThugsAreDue() {
    return summonThugs && summonThugs->CanBeUsed() && HpRatio() <= 0.5f;
}

bool MayorEnemyAction::SlamReaches(Character* target) {
    return tripleSlam && tripleSlam->CanBeUsed() && tripleSlam->IsInRange(target);
}

// Thugs that are due count as in range at any distance, because Attack is where they are called
// and the mayor may be far from its target.
bool MayorEnemyAction::IsInAttackRange(Character* target) {
    if (SlamReaches(target) || ThugsAreDue()) return true;
    return EnemyAction::IsInAttackRange(target);
}

void MayorEnemyAction::Attack() {
    EnemyController* controller = Controller();
    Character* target = controller ? controller->targetCharacter.get() : nullptr;
    if (!target) return;
    // Thugs come before the slam, so when both are possible the slam waits for a later decision.
    if (ThugsAreDue()) {
        summonThugs->Activate();
        SummonThugs(target);
    } else if (SlamReaches(target)) {
        tripleSlam->Activate();
        TripleSlam();
    } else {
        CharacterAction::Attack();
    }
}

void MayorEnemyAction::SummonThugs(Character* target) {
    if (summonThugs) summonThugs->isUnlocked = false;
    if (CharacterMovement* m = movement()) m->Jump();
    if (!summonThugs) return;
    // Attack activates the skill before this loop reads its summons. Each thug that has a
    // controller is given the mayor's own target; empty entries are skipped.
    for (const engine::Ref<engine::GameObject>& thug : summonThugs->summons) {
        if (!thug) continue;
        if (auto* controller = thug->GetComponent<EnemyController>()) controller->targetCharacter = target;
    }
}

void MayorEnemyAction::TripleSlam() {
    const GameManager* manager = GameManager::instance.get();
    if (manager && manager->stageDifficulty == 2)
        TrippleSlamHard();
    else
        TrippleSlamNormal();
}

void MayorEnemyAction::ScheduleSlams(const float (&crouchAt)[3], const float (&slamAt)[3], int warning,
                                     float busy) {
    slamIndex = 0;
    CreateWarning(warning);
    for (int i = 0; i < 3; ++i) {
        Invoke("ToCharge", crouchAt[i]);
        // The method table binds the name "EndCharge" to ReleaseCharge, so this call releases the
        // slam instead of merely ending the crouch.
        Invoke("EndCharge", slamAt[i]);
    }
    SetSuperArmor(2, 2, false);
    attackTimer = busy;
}

namespace {

float ChargeClipLength(const ActionClips* clips) {
    return clips && clips->chargeAttackClip ? clips->chargeAttackClip->length : 0.0f;
}

}  // namespace

// With w = 1 and a = 0.5 the crouches start at 0, 1.5 and 2.5, the slams at 1, 2 and 3, and the
// mayor stays busy until 3.5, when the last slam clip ends.
void MayorEnemyAction::TrippleSlamNormal() {
    const float w = tripleSlam ? tripleSlam->windUp : 0.0f;
    const float a = ChargeClipLength(actionClips);
    // Crouch w, slam, crouch w/2, slam, crouch w/2, slam.
    ScheduleSlams({0.0f, w + a, w + 2 * a + w / 2}, {w, w + a + w / 2, 2 * w + 2 * a}, kSlamIndicator,
                  2 * w + 3 * a);
}

// Only the first crouch keeps the full wind-up. With w = 1 and a = 0.5 the crouches start at 0,
// 1.5 and 2.2, the slams at 1, 1.7 and 2.4, and the run ends at 2.9.
void MayorEnemyAction::TrippleSlamHard() {
    const float w = tripleSlam ? tripleSlam->windUp : 0.0f;
    const float a = ChargeClipLength(actionClips);
    const float c = kHardCrouch;
    ScheduleSlams({0.0f, w + a, w + 2 * a + c}, {w, w + a + c, w + 2 * a + 2 * c}, kHardSlamIndicator,
                  w + 3 * a + 2 * c);
}

void MayorEnemyAction::ToCharge() {
    isCharging = true;
    if (animationController) animationController->StartCharge();
}

void MayorEnemyAction::ReleaseCharge() {
    // A crouch that was stopped early has cleared isCharging, so its scheduled release ends here
    // without a slam.
    if (!isCharging) return;
    isCharging = false;
    if (animationController) animationController->EndCharge();
    ChargeAttack();
}

void MayorEnemyAction::ChargeAttack() {
    attackType = AttackType::CHARGE;
    if (animationController) animationController->TriggerChargeAttack();
}

void MayorEnemyAction::CreateEarthSpikes() {
    if (slamIndex < 0 || slamIndex >= static_cast<int>(earthSpikes.size())) {
        engine::Log::Warning("MayorEnemyAction: " + name() + " has no earth spikes for slam " +
                             std::to_string(slamIndex) + "; none are made");
    } else if (animationController) {
        animationController->InstantiateEffect(earthSpikes[static_cast<std::size_t>(slamIndex)].get());
    }
    // Counts on even when no spikes were made, so one missing effect doesn't shift the spikes of
    // the slams after it.
    ++slamIndex;
}

void MayorEnemyAction::InstantiatePunch(int punchType) {
    if (punchType < 0 || punchType >= static_cast<int>(punches.size())) {
        engine::Log::Warning("MayorEnemyAction: " + name() + " has no punch " + std::to_string(punchType));
        return;
    }
    engine::GameObject* copy = Instantiate(punches[static_cast<std::size_t>(punchType)]);
    if (!copy) return;
    // The thrower is set on the copy before TryThrow is called with it.
    if (auto* thrown = copy->GetComponentInChildren<ThrownObject>(true))
        thrown->throwerCharacter = character();
    ThrownObject::TryThrow(copy, GetFacingDirection(), character(),
                           character() ? character()->hitBox.get() : nullptr);
}

bool MayorEnemyAction::CanUseSpecialAttack() {
    return burstAttack && burstAttack->CanBeUsed() && EnemyAction::CanUseSpecialAttack();
}

void MayorEnemyAction::StartSpecial() {
    ReduceSpecialAttackCount();
    ResetEndSpecial();
    HoldForSpecial();
    CreateWarning(kBurstIndicator);
    SetSuperArmor(2, 2, false);
    if (burstAttack) burstAttack->Activate();
    CharacterAction::StartSpecial();
}

void MayorEnemyAction::CreateWarning(int index) {
    if (indicatorController) indicatorController->CreateIndicator(index);
}

// Acts only while a crouch or slam is pending, so a hit after the last slam's release changes
// nothing here. During a crouch its own "EndCharge" is still pending, which is how that crouch
// gets ended too. The animation is told to end the charge directly, because going through
// ReleaseCharge would trigger a slam.
void MayorEnemyAction::CancelSlams() {
    for (const char* call : {"EndCharge", "ToCharge"}) {
        if (!IsInvoking(call)) continue;
        CancelInvoke(call);
        if (indicatorController) indicatorController->DestroyIndicators();
        isCharging = false;
        if (animationController) animationController->EndCharge();
    }
}

void MayorEnemyAction::OnFlinch() {
    CutPendingSpecial();
    CancelSlams();
    EnemyAction::OnFlinch();
}

void MayorEnemyAction::OnKnockUp() {
    CutPendingSpecial();
    CancelSlams();
    EnemyAction::OnKnockUp();
}
