/*
 * Chooses and carries out the puppeteer's specials. CanUseSpecialAttack and IsInSpecialAttackRange
 * test the same skills that StartSpecial then picks from, so a change to one usually needs the
 * others. The fan runs as a charge: ThrowFan winds up, ReleaseCharge ends that, and a clip event
 * calls LaunchFan. The twister runs as a special with a pending "EndSpecial". A flinch or knock-up
 * has to undo both paths, with isCharging marking the first.
 */
#include "enemies/bosses/CrizyEnemyAction.h"

#include "combat/animation/ActionClips.h"
#include "combat/animation/AnimationController.h"
#include "combat/devices/CrizyFanHoming.h"
#include "combat/feedback/BlackMask.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonSkill.h"
#include "combat/vitals/Vital.h"
#include "enemies/EnemyController.h"
#include "enemies/boss/IndicatorController.h"
#include "enemies/kinds/ComboEnemyAction.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

EnemyController* CrizyEnemyAction::Controller() const {
    return GetComponent<EnemyController>();
}

Character* CrizyEnemyAction::Target() const {
    EnemyController* controller = Controller();
    return controller ? controller->targetCharacter.get() : nullptr;
}

bool CrizyEnemyAction::Ready(CoolingDownSkill* skill) {
    return skill && skill->CanBeUsed();
}

float CrizyEnemyAction::HpRatio() const {
    const Character* c = character();
    // Without a character or HP vital the ratio reads as full, so missing parts do not set off the
    // half-health summon.
    return c && c->hpVital ? c->hpVital->GetRate() : 1.0f;
}

bool CrizyEnemyAction::PuppetsAreDue() {
    // The bound is inclusive: a ratio of 0.5 qualifies, 0.51 does not.
    return Ready(summonPuppets.get()) && HpRatio() <= 0.5f;
}

void CrizyEnemyAction::AddStart() {
    if (Ready(immortalizePuppets.get())) {
        // Activate alone leaves the skill unlocked, so StartSpecial can use it once more when it
        // is ready again, and locks it then.
        immortalizePuppets->Activate();
        ImmortalizePuppets();
    }
    BossEnemyAction::AddStart();
}

void CrizyEnemyAction::ImmortalizePuppets() {
    for (ComboEnemyAction* puppet : FindObjectsOfType<ComboEnemyAction>()) {
        // Set before the objectives are checked, so that the check already finds the puppet
        // immortal.
        puppet->isImmortal = true;
        puppet->CheckStageObjectives();
    }
}

bool CrizyEnemyAction::CanUseSpecialAttack() {
    if (!EnemyAction::CanUseSpecialAttack()) return false;
    return PuppetsAreDue() || Ready(immortalizePuppets.get()) || Ready(massFist.get()) ||
           Ready(targetFist.get()) || Ready(homingFan.get()) || specialAttackCount > 0;
}

bool CrizyEnemyAction::IsInSpecialAttackRange(Character* target) {
    // These three do not depend on distance, so a ready one answers before the target is measured.
    if (Ready(immortalizePuppets.get()) || Ready(massFist.get()) || Ready(targetFist.get())) return true;
    if (IsInChargeRange(target)) return true;
    return EnemyAction::IsInSpecialAttackRange(target);
}

bool CrizyEnemyAction::IsInChargeRange(Character* target) {
    return CoolingDownSkill::Reaches(chargeAttackHitValues, character(), target);
}

// The first branch that matches wins and the rest wait for a later decision. With only the fan
// ready and the target out of its reach, the chain falls through to the twister if a special
// charge is left, and otherwise starts nothing.
void CrizyEnemyAction::StartSpecial() {
    Character* target = Target();
    if (Ready(immortalizePuppets.get())) {
        UseSkill(*immortalizePuppets, true);
        ImmortalizePuppets();
    } else if (PuppetsAreDue()) {
        // Activate comes before SummonPuppets, which locks the skill and reads back its summons.
        summonPuppets->Activate();
        SummonPuppets(target);
    } else if (Ready(massFist.get())) {
        MassFist();
    } else if (Ready(targetFist.get())) {
        TargetFist();
    } else if (Ready(homingFan.get()) && IsInChargeRange(target)) {
        homingFan->Activate();
        ThrowFan();
    } else if (specialAttackCount > 0) {
        ReduceSpecialAttackCount();
        ThrowTwister();
    }
}

void CrizyEnemyAction::SummonPuppets(Character* target) {
    if (summonPuppets) summonPuppets->isUnlocked = false;
    if (CharacterMovement* m = movement()) m->Jump();
    if (summonPuppets) {
        for (const engine::Ref<engine::GameObject>& puppet : summonPuppets->summons) {
            if (!puppet) continue;
            if (auto* controller = puppet->GetComponent<EnemyController>())
                controller->targetCharacter = target;
        }
    }
    // Repeated here because earlier calls marked only the puppets in the scene at that time.
    ImmortalizePuppets();
}

void CrizyEnemyAction::MassFist() {
    massFist->Activate();
    engine::Log::Info("CrizyEnemyAction: " + name() + " calls the mass fist");
    BlackMask::Show(kMaskOpacity, kMassFistDim);
}

void CrizyEnemyAction::TargetFist() {
    targetFist->Activate();
    engine::Log::Info("CrizyEnemyAction: " + name() + " calls a fist down on its target");
    BlackMask::Show(kMaskOpacity, kTargetFistDim);
}

void CrizyEnemyAction::CreateBlackMask(float duration) {
    BlackMask::Show(kMaskOpacity, duration);
}

void CrizyEnemyAction::ThrowFan() {
    const float windUp = homingFan ? homingFan->windUp : 0.0f;
    // One windUp both holds the loop off and times the end call, so no other attack is chosen
    // during the wind-up. Without the skill it is zero.
    attackTimer = windUp;
    if (animationController) animationController->StartCharge();
    isCharging = true;
    // The name "EndCharge" is bound to ReleaseCharge in the method table, so renaming either side
    // must keep that entry in step.
    Invoke("EndCharge", windUp);
}

void CrizyEnemyAction::ReleaseCharge() {
    // CancelWindUp clears this flag, so an end call that arrives after a cut throws nothing.
    if (!isCharging) return;
    isCharging = false;
    if (animationController) animationController->EndCharge();
    ChargeAttack();
}

void CrizyEnemyAction::ChargeAttack() {
    // Replaces the wind-up's hold with the length of the throwing clip, or zero when there is no
    // clip.
    attackTimer = actionClips && actionClips->chargeAttackClip ? actionClips->chargeAttackClip->length : 0.0f;
    attackType = AttackType::CHARGE;
    if (animationController) animationController->TriggerChargeAttack();
}

void CrizyEnemyAction::ThrowTwister() {
    // The end call is timed by the first two clips, while HoldForSpecial below counts every clip.
    ResetEndSpecial();
    if (indicatorController) indicatorController->CreateIndicator(kTwisterIndicator);
    HoldForSpecial();
    SetSuperArmor(2, 2, false);
    // The qualified call goes past this class's own StartSpecial, which would otherwise run again
    // and choose another special.
    CharacterAction::StartSpecial();
}

void CrizyEnemyAction::InstantiateCrizyFan(const engine::Template& fan) {
    Character* target = Target();
    Character* self = character();
    if (!target || !self) return;
    const bool left = self->isFlipped;
    // A flipped fighter at x = 4 puts the copy at x = 3 and launches it along (-1, 0); unflipped,
    // it starts at x = 5 and goes along (1, 0).
    const engine::Vector3 at =
        self->transform()->position() + engine::Vector3(left ? -1.0f : 1.0f, 0.0f, 0.0f);
    engine::GameObject* copy = Instantiate(fan);
    if (!copy) return;
    copy->transform()->SetPosition(at);
    auto* homing = copy->GetComponent<CrizyFanHoming>();
    if (!homing) return;
    // Target and caster are filled in before Launch, so the flight begins with both known.
    homing->target = target->transform();
    homing->casterCharacter = self;
    homing->Launch({left ? -1.0f : 1.0f, 0.0f});
}

void CrizyEnemyAction::CancelWindUp() {
    CancelInvoke("EndCharge");
    isCharging = false;
    if (animationController) animationController->EndCharge();
}

void CrizyEnemyAction::OnFlinch() {
    CutPendingSpecial();
    CancelWindUp();
    // Calls EnemyAction directly because the cut that BossEnemyAction's form would make is already
    // done above.
    EnemyAction::OnFlinch();
}

void CrizyEnemyAction::OnKnockUp() {
    CutPendingSpecial();
    CancelWindUp();
    EnemyAction::OnKnockUp();
}

void CrizyEnemyAction::Attack() {
    if (!Target()) return;
    CharacterAction::Attack();
}
