#pragma once
#include <string>
#include <vector>

#include "combat/fighter/ContinuousMovementData.h"
#include "enemies/bosses/BossEnemyAction.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"

class AnimationSkill;
class CoolingDownSkill;
class Grapple;
class Indicator;
class SummonSkill;
class TaongGBurstController;
class TaongGEnemyAnimationController;
class TaongGEnemyMovement;

// The mud giant. Its specials, in priority: the tantrum (a jump to the middle of the fight area
// and waves of mud fists in fixed directions, more waves on harder stages), the telegraphed dash,
// the mud uppercut (a mud hand rises where the warning stands) and the long arm (grabs and drags
// the target back); the double is summoned once per fight, only beside another usable special.
// The test that passes last records its skill; StartSpecial runs it.
//
// Its flinch differs from the common boss form: the arm and fists stop where they are, the dash
// and routines are cancelled and control comes back, but the cancel trigger is set only while a
// tantrum was under way; a jump already flying still lands and tantrums.
class TaongGEnemyAction : public BossEnemyAction {
public:
    // One tantrum wave: its fists' angles in degrees, the wait before them and the least stage
    // difficulty it is fired on.
    struct BurstArmData {
        float delay = 0.0f;
        std::vector<float> rotations;
        int difficulty = 0;
    };

    enum Skill { MUD_UPPERCUT = 0, LONG_ARM = 1, TANTRUM = 2, DASH = 3, SUMMON_DUPPLE = 4 };

    std::vector<engine::Template> hands;  // the uppercut raises one of the first two
    const AttackHitValues* mudUppercutRangeAlignement = nullptr;
    engine::Ref<Grapple> longArm;
    float longArmSpeed = 4.0f;
    const AttackHitValues* longArmAttackHitValues = nullptr;
    engine::Ref<SummonSkill> summonDupple;
    engine::Ref<AnimationSkill> mudUpperCut;
    engine::Ref<AnimationSkill> longArmAttack;
    engine::Ref<CoolingDownSkill> dashAttack;
    ContinuousMovementData dashAttackContinuousMovement;  // its rotation is the aim of each dash
    engine::Ref<TaongGBurstController> burstController;
    std::vector<BurstArmData> burstArmWaves;
    std::vector<engine::RoutineHandle> tantrumRoutines;
    bool isDoingBurst = false;
    int mudUpperCutIndicatorIndex = 0;
    int tantrumIndicatorIndex = 1;
    int dashIndicatorIndex = 2;
    int skillToUse = MUD_UPPERCUT;
    engine::Ref<Indicator> mudUpperCutSignal;
    float dashAttackRotation = 0.0f;

    DefeatEvents GetDefeatEvents() const override {
        return {AchievementEvent::DEFEAT_TAONG_G_EASY, AchievementEvent::DEFEAT_TAONG_G_HARD};
    }

    // --- Overrides ------------------------------------------------------------------------------
    void Attack() override;
    void DashAttack() override;
    void StartSpecial() override;
    void EndSpecial() override;
    void OnFlinch() override;
    void OnKnockUp() override;
    bool CanUseSpecialAttack() override;
    bool IsInSpecialAttackRange(Character* target) override;
    void CancelSpecial() override;
    // A dead giant throws nothing more and does not take control back at a pending end.
    void OnBossDeath() override;

    // --- Skill tests: each records its skill when it passes -------------------------------------
    bool CanUseTantrum();
    bool CanUseSummonDupple();
    bool CanUseDashAttack();
    bool CanUseMudUpperCut();
    bool CanUseLongArmAttack();

    // --- Skill starts ---------------------------------------------------------------------------
    void JumpToCenter();
    void SummonDupple();
    void StartDashAttack();
    void StartMudUpperCut();
    void StartLongArm();
    // The giant has landed in the centre.
    void StartTantrum();

    // --- Animation-event targets ----------------------------------------------------------------
    void MudUpperCutSignal();
    void MudUpperCut();
    void ExpandLongArm();
    void StartTantrumIndicators();
    void StartTantrumHands();
    // The uppercut's or the long arm's clip starts that skill's rest ("mudUpperCut", "longArm").
    void StartSkillCooldown(const std::string& skill);
    // The arm is back at its shortest.
    void EndLongArm();

    void CancelDash();
    void CancelCalls();
    void CreateIndicator(const std::vector<float>& rotations);

    TaongGEnemyMovement* taongGMovement() const;
    TaongGEnemyAnimationController* taongGAnimation() const;
    Character* Target() const;

    void Update() override;

    KLONDERS_METHODS(TaongGEnemyAction, BossEnemyAction, {"DashAttack", &TaongGEnemyAction::DashAttack})

private:
    engine::Routine TantrumIndicatorsRoutine();
    engine::Routine TantrumHandsRoutine();
    int StageDifficulty() const;
    void StopArms();
    // The uppercut and the long arm start from a stand: dash, roll and jump end.
    void EndMoves();
    bool Record(bool passes, Skill skill);
    static bool IsUsable(CoolingDownSkill* skill);
};
