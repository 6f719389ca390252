/*
 * Picks, starts and cuts short the giant's special attacks. The usability and range tests write
 * the skill that passed into skillToUse, and StartSpecial branches on it. A skill's later steps
 * come back in from outside: clip events arrive through the animation controller, the tantrum
 * itself begins when the movement component reports the landing, and the dash strikes after a
 * timed call. attackTimer, isCharging and isDoingBurst are the shared state that holds back the
 * next attack, and the flinch, knock-up and death paths undo whatever is still pending.
 */
#include "enemies/bosses/TaongGEnemyAction.h"

#include <string>

#include "combat/animation/ActionClips.h"
#include "combat/arms/Grapple.h"
#include "combat/arms/TaongGBurstArm.h"
#include "combat/fighter/BattleState.h"
#include "combat/fighter/Character.h"
#include "combat/skills/AnimationSkill.h"
#include "combat/skills/SummonSkill.h"
#include "core/rules/VectorRotationHelper.h"
#include "enemies/EnemyController.h"
#include "enemies/boss/Indicator.h"
#include "enemies/boss/IndicatorController.h"
#include "enemies/bosses/TaongGEnemyAnimationController.h"
#include "enemies/bosses/TaongGEnemyMovement.h"
#include "enemies/bosses/TaongGMudHand.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "flow/GameManager.h"

namespace {

// Used for log text only; values below 0 count as EASY and values above 2 as HARD.
const char* DifficultyName(int difficulty) {
    return difficulty <= 0 ? "EASY" : difficulty == 1 ? "MEDIUM" : "HARD";
}

void SetLoopControl(engine::Component& self, bool hasControl) {
    if (auto* brain = self.GetComponent<EnemyController>()) brain->hasControl = hasControl;
}

}  // namespace

// Null when there is no movement or it is of another type, so callers test the result before use.
TaongGEnemyMovement* TaongGEnemyAction::taongGMovement() const {
    return dynamic_cast<TaongGEnemyMovement*>(movement());
}

TaongGEnemyAnimationController* TaongGEnemyAction::taongGAnimation() const {
    return dynamic_cast<TaongGEnemyAnimationController*>(animationController.get());
}

Character* TaongGEnemyAction::Target() const {
    auto* brain = GetComponent<EnemyController>();
    return brain ? brain->targetCharacter.get() : nullptr;
}

// Without a game manager the stage counts as difficulty 0, so only the waves open to that level
// are fired.
int TaongGEnemyAction::StageDifficulty() const {
    const GameManager* manager = GameManager::instance.get();
    return manager ? manager->stageDifficulty : 0;
}

bool TaongGEnemyAction::IsUsable(CoolingDownSkill* skill) {
    return skill && skill->CanBeUsed();
}

// A failed test leaves skillToUse as it was, so the field means something only after a test has
// returned true.
bool TaongGEnemyAction::Record(bool passes, Skill skill) {
    if (passes) skillToUse = skill;
    return passes;
}

// --- Choice --------------------------------------------------------------------------------------

bool TaongGEnemyAction::CanUseTantrum() {
    // The tantrum has no cooldown skill: it is limited by specialAttackCount, which StartTantrum
    // lowers on landing. isDoingBurst keeps a second one from being chosen while the giant is
    // still in the air.
    return Record(Target() && !isDoingBurst && specialAttackCount > 0, TANTRUM);
}

bool TaongGEnemyAction::CanUseSummonDupple() {
    return Record(IsUsable(summonDupple.get()), SUMMON_DUPPLE);
}

bool TaongGEnemyAction::CanUseDashAttack() {
    // Unlike the uppercut and the long arm, this passes without a target; StartDashAttack then
    // keeps the last angle.
    return Record(IsUsable(dashAttack.get()), DASH);
}

bool TaongGEnemyAction::CanUseMudUpperCut() {
    return Record(Target() && IsUsable(mudUpperCut.get()), MUD_UPPERCUT);
}

bool TaongGEnemyAction::CanUseLongArmAttack() {
    return Record(Target() && IsUsable(longArmAttack.get()), LONG_ARM);
}

bool TaongGEnemyAction::CanUseSpecialAttack() {
    // isCharging stays set while the long arm is out, so no other special can start over it.
    if (!EnemyAction::CanUseSpecialAttack() || isCharging) return false;
    // The double is left out: it comes only beside another usable special.
    return CanUseTantrum() || CanUseDashAttack() || CanUseMudUpperCut() || CanUseLongArmAttack();
}

// Runs the tests again and so may replace the skill CanUseSpecialAttack recorded. The first three
// need no distance. The order decides: a usable double is chosen before the dash here.
bool TaongGEnemyAction::IsInSpecialAttackRange(Character* target) {
    if (CanUseTantrum() || CanUseSummonDupple() || CanUseDashAttack()) return true;
    Character* self = character();
    if (!target || !self) return false;
    const float distance =
        (target->transform()->position().xy() - self->transform()->position().xy()).magnitude();
    // The uppercut is for a target at least radialRange away and outside the alignment area.
    // CanUseMudUpperCut has already recorded the uppercut when the distance fails, but the long
    // arm's test below overwrites it if that one passes. With both radial ranges at 2, a target at
    // 1.5 gets neither.
    if (CanUseMudUpperCut() && distance >= mudUpperCut->radialRange &&
        !CoolingDownSkill::Reaches(mudUppercutRangeAlignement, self, target))
        return true;
    if (CanUseLongArmAttack() && distance >= longArmAttack->radialRange &&
        CoolingDownSkill::Reaches(longArmAttackHitValues, self, target))
        return true;
    return false;
}

// The giant turns to its target before the skill starts. For TANTRUM only the jump begins here;
// the burst waits for the landing.
void TaongGEnemyAction::StartSpecial() {
    if (Character* target = Target()) FaceTransform(target->transform());
    switch (skillToUse) {
        case MUD_UPPERCUT:
            StartMudUpperCut();
            break;
        case LONG_ARM:
            StartLongArm();
            break;
        case TANTRUM:
            JumpToCenter();
            break;
        case DASH:
            StartDashAttack();
            break;
        case SUMMON_DUPPLE:
            SummonDupple();
            break;
        default:
            break;
    }
}

// --- Tantrum -------------------------------------------------------------------------------------

void TaongGEnemyAction::JumpToCenter() {
    // The AI loop loses control for the whole tantrum. EndSpecial or CancelSpecial gives it back,
    // and both must keep doing so or the giant stays idle.
    SetLoopControl(*this, false);
    isDoingBurst = true;
    SetSuperArmor(2, 2, false);
    TaongGEnemyMovement* m = taongGMovement();
    // Covers the jump clip until take-off; from then on isDashing makes Update hold the timer at
    // 1.
    attackTimer = m ? engine::AnimationClip::LengthOf(m->jumpClip) : 0.0f;
    engine::Log::Info("TaongGEnemyAction: " + gameObject()->name() + " jumps to the centre for its tantrum");
    if (m) m->Jump();
}

// Called by the movement's OnCenter. The count is spent here and not at the jump, so a giant that
// dies in the air has spent none.
void TaongGEnemyAction::StartTantrum() {
    ReduceSpecialAttackCount();
    // The base version is named outright: a plain StartSpecial() would find skillToUse still at
    // TANTRUM and jump again.
    EnemyAction::StartSpecial();
    ResetEndSpecial(0, 2);
    HoldForSpecial(0, 2);
}

void TaongGEnemyAction::StartTantrumIndicators() {
    // The handle is kept so that CancelCalls can stop the waves halfway.
    tantrumRoutines.push_back(StartRoutine(TantrumIndicatorsRoutine()));
}

void TaongGEnemyAction::StartTantrumHands() {
    tantrumRoutines.push_back(StartRoutine(TantrumHandsRoutine()));
}

// Each wave's warnings show as it comes: a wave that counts waits the next entry's delay, even
// when that entry is skipped, so the warnings lead the fists by the first wave's delay.
engine::Routine TaongGEnemyAction::TantrumIndicatorsRoutine() {
    // The routine works on its own copy, so a change to burstArmWaves during a wait cannot upset
    // the index or the size.
    const std::vector<BurstArmData> waves = burstArmWaves;
    const int difficulty = StageDifficulty();
    for (std::size_t i = 0; i < waves.size(); ++i) {
        // Harder stages add waves to the easier ones: stage 0 shows entries marked 0, stage 2
        // shows those marked 0, 1 and 2.
        if (waves[i].difficulty > difficulty) continue;
        CreateIndicator(waves[i].rotations);
        // With delays of 1.0 and 0.5 and no entry skipped, warnings show at 0 and 0.5 s while the
        // fists come at 1.0 and 1.5 s, each counted from its own routine's start.
        if (i + 1 < waves.size()) co_await engine::WaitForSeconds(waves[i + 1].delay);
    }
}

engine::Routine TaongGEnemyAction::TantrumHandsRoutine() {
    const std::vector<BurstArmData> waves = burstArmWaves;
    const int difficulty = StageDifficulty();
    for (std::size_t i = 0; i < waves.size(); ++i) {
        if (waves[i].difficulty > difficulty) continue;
        // The wait comes before the burst, and a skipped wave adds no wait of its own.
        co_await engine::WaitForSeconds(waves[i].delay);
        // The number is the wave's place in the list, so skipped waves leave gaps in the log.
        engine::Log::Info("TaongGEnemyAction: tantrum wave " + std::to_string(i + 1) + " (" +
                          DifficultyName(waves[i].difficulty) +
                          "): " + std::to_string(waves[i].rotations.size()) + " fists");
        if (burstController) burstController->Burst(waves[i].rotations);
    }
}

void TaongGEnemyAction::CreateIndicator(const std::vector<float>& rotations) {
    if (!indicatorController) return;
    for (std::size_t i = 0; i < rotations.size(); ++i) {
        Indicator* shape = indicatorController->CreateIndicator(tantrumIndicatorIndex);
        if (!shape) continue;
        // Named by its place in the wave, which tells the warnings of one wave apart.
        shape->gameObject()->SetName(std::to_string(i));
        // A shape without behaviours has no current one to turn, so it keeps its own rotation.
        if (!shape->behaviours.empty())
            shape->SetRotation(shape->GetCurrentBehaviour(), {0.0f, 0.0f, rotations[i]});
    }
}

void TaongGEnemyAction::EndSpecial() {
    SetLoopControl(*this, true);
    EnemyAction::EndSpecial();
    isDoingBurst = false;
    // Set after the base call so that this value stands: the modified clip length plus a 0.1 s
    // margin before the next attack.
    attackTimer = specialAttackAnimation.GetModifiedLength(2, 1) + 0.1f;
}

// --- Double --------------------------------------------------------------------------------------

void TaongGEnemyAction::SummonDupple() {
    if (!summonDupple) return;
    engine::Log::Info("TaongGEnemyAction: " + gameObject()->name() + " summons its double");
    UseSkill(*summonDupple, true);
}

// --- Dash ----------------------------------------------------------------------------------------

void TaongGEnemyAction::StartDashAttack() {
    Character* self = character();
    if (Character* target = Target(); target && self)
        dashAttackRotation = VectorRotationHelper::GetRotation(target->transform()->position().xy() -
                                                               self->transform()->position().xy());
    if (indicatorController)
        if (Indicator* shape = indicatorController->CreateIndicator(dashIndicatorIndex);
            shape && !shape->behaviours.empty())
            shape->SetRotation(shape->GetCurrentBehaviour(), {0.0f, 0.0f, dashAttackRotation});
    // Holds other attacks through the 0.2 s warning and beyond; DashAttack replaces it with a
    // value taken from the clip.
    attackTimer = 0.7f;
    // Found by name through KLONDERS_METHODS, so the string must match the one there and the one
    // in CancelDash.
    Invoke("DashAttack", 0.2f);
}

void TaongGEnemyAction::DashAttack() {
    // The angle goes in before the movement is handed over, or the dash would start along the
    // previous aim.
    dashAttackContinuousMovement.SetRotation(dashAttackRotation);
    if (CharacterMovement* m = movement()) m->SetContinuousMovement(&dashAttackContinuousMovement);
    if (TaongGEnemyAnimationController* anim = taongGAnimation()) anim->Trigger3rdAttack();
    // The third basic-attack clip is the dash's; its presence is checked when the data loads.
    if (actionClips && actionClips->mAttackClips.size() > 2) {
        const ModifiedClip& clip = actionClips->mAttackClips[2];
        // A clip of 0.6 s blocks the next attack for 0.8 s. If the clip is absent, what is left of
        // the 0.7 s stays in force.
        attackTimer = clip.mLenght() + 0.2f;
        SetAttackSpeed(clip.scaledSpeed(), attackTimer);
    }
    // The skill is used at the blow and not at the warning, so a dash cancelled within the 0.2 s
    // has not used it.
    if (dashAttack) UseSkill(*dashAttack);
}

void TaongGEnemyAction::CancelDash() {
    CancelInvoke("DashAttack");
}

// --- Mud uppercut --------------------------------------------------------------------------------

void TaongGEnemyAction::EndMoves() {
    if (CharacterMovement* m = movement()) {
        m->EndDash();
        m->EndDodgeRoll();
        m->EndJump();
    }
}

// Clears other moves first, then only starts the clip. The warning and the hand follow from the
// clip's events, MudUpperCutSignal and then MudUpperCut.
void TaongGEnemyAction::StartMudUpperCut() {
    EndCharge();
    EndGrab();
    EndMoves();
    if (TaongGEnemyAnimationController* anim = taongGAnimation()) anim->TriggerMudUpperCut();
    attackTimer = mudUpperCut ? engine::AnimationClip::LengthOf(mudUpperCut->animationClip) : 0.0f;
}

void TaongGEnemyAction::MudUpperCutSignal() {
    if (!Target() || !indicatorController) return;
    // Kept so that MudUpperCut can read where the warning stands when the hand rises.
    mudUpperCutSignal = indicatorController->CreateIndicator(mudUpperCutIndicatorIndex);
    if (engine::Transform* section = BattleState::ActiveSection(); section && mudUpperCutSignal)
        mudUpperCutSignal->transform()->SetParent(section, true);
}

void TaongGEnemyAction::MudUpperCut() {
    // Random::Range(0, 2) below gives 0 or 1, so both entries must exist.
    if (!Target() || hands.size() < 2) return;
    // Without a warning, the hand rises at the giant's own position.
    const engine::Vector3 at =
        mudUpperCutSignal ? mudUpperCutSignal->transform()->position() : transform()->position();
    const engine::Template& chosen = hands[static_cast<std::size_t>(engine::Random::Range(0, 2))];
    engine::GameObject* hand = engine::Object::Instantiate(chosen);
    if (!hand) return;
    hand->transform()->SetPosition(at);
    if (engine::Transform* section = BattleState::ActiveSection())
        hand->transform()->SetParent(section, true);
    // Caster, place and parent are set before the hand is activated; a hand without a caster
    // strikes nothing.
    if (auto* mud = hand->GetComponent<TaongGMudHand>()) mud->caster = this;
    hand->SetActive(true);
}

// --- Long arm ------------------------------------------------------------------------------------

void TaongGEnemyAction::StartLongArm() {
    EndGrab();
    EndMoves();
    // No timer is set here: while this flag is on, Update holds attackTimer at 1 until EndLongArm.
    isCharging = true;
    if (animationController) animationController->StartCharge();
}

void TaongGEnemyAction::ExpandLongArm() {
    if (!longArm) return;
    const Character* self = character();
    // The arm grows level to the side the giant faces: left when flipped, right otherwise or when
    // there is no character.
    const engine::Vector2 right =
        self && self->isFlipped ? engine::Vector2{-1.0f, 0.0f} : engine::Vector2{1.0f, 0.0f};
    longArm->Expand(right, longArmSpeed);
}

void TaongGEnemyAction::EndLongArm() {
    isCharging = false;
    if (animationController) animationController->EndCharge();
    // Update left the timer at 1 on its last charging frame; zeroing it lets the giant act at
    // once.
    attackTimer = 0.0f;
}

void TaongGEnemyAction::StartSkillCooldown(const std::string& skill) {
    CoolingDownSkill* resting = skill == "mudUpperCut" ? static_cast<CoolingDownSkill*>(mudUpperCut.get())
                                : skill == "longArm"   ? static_cast<CoolingDownSkill*>(longArmAttack.get())
                                                       : nullptr;
    // An unset skill ends here too, not just an unknown name.
    if (!resting) {
        engine::Log::Warning("TaongGEnemyAction: StartCD names no skill \"" + skill + "\"");
        return;
    }
    resting->StartCD();
}

// --- Basic attack and frame ----------------------------------------------------------------------

void TaongGEnemyAction::Attack() {
    EnemyAction::Attack();
    // Advanced after the base attack, so that attack still runs with the current counter.
    SetAttackCounter(attackCounter + 1);
}

void TaongGEnemyAction::Update() {
    ImportantUpdate();
    // Written anew each frame, so the timer cannot run out during a long arm or dash of unknown
    // length. The tantrum's flight sets isDashing and is held the same way.
    if (isCharging) attackTimer = 1.0f;
    if (const CharacterMovement* m = movement(); m && m->isDashing) attackTimer = 1.0f;
    CheckSpecialAttackCount();
}

// --- Flinch --------------------------------------------------------------------------------------

void TaongGEnemyAction::StopArms() {
    if (longArm) longArm->gameObject()->SetActive(false);
    if (burstController) burstController->Disable();
}

// Our own cleanup comes before the base reaction. EnemyAction is named directly, which passes over
// the BossEnemyAction level.
void TaongGEnemyAction::OnFlinch() {
    StopArms();
    CancelSpecial();
    CancelDash();
    EnemyAction::OnFlinch();
}

void TaongGEnemyAction::OnKnockUp() {
    StopArms();
    CancelSpecial();
    CancelDash();
    EnemyAction::OnKnockUp();
}

// Shared by hits and death, so it stops pending work but leaves the AI loop's control alone. The
// warnings of a dash or uppercut go as well.
void TaongGEnemyAction::CancelCalls() {
    CancelInvoke("EndSpecial");
    for (const engine::RoutineHandle& routine : tantrumRoutines) StopRoutine(routine);
    tantrumRoutines.clear();
    if (indicatorController) indicatorController->DestroyIndicators();
}

// isDoingBurst is read before it is cleared, since it tells whether there is control to return.
void TaongGEnemyAction::CancelSpecial() {
    CancelCalls();
    // Only the tantrum took control from the loop, so only it gives control back: a hit outside
    // it must not wake a giant the intro froze or its death stopped. Only the tantrum has special
    // clips to cancel; the jump's destination stays, so a giant in the air still lands and tantrums.
    if (isDoingBurst) {
        SetLoopControl(*this, true);
        EnemyAction::CancelSpecial();
    }
    isDoingBurst = false;
}

void TaongGEnemyAction::OnBossDeath() {
    // CancelCalls is used instead of CancelSpecial, which during a tantrum would give a dead giant
    // its control back.
    CancelCalls();
    CancelDash();
    // Left on, the jump would keep steering the body and its death arc would never end.
    if (TaongGEnemyMovement* m = taongGMovement()) m->CancelJump();
    StopArms();
    BossEnemyAction::OnBossDeath();
}
