#pragma once
#include "enemies/bosses/BossEnemyAction.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

class CoolingDownSkill;
class EnemyController;
class SummonSkill;

// The puppeteer. Its puppets are immortal from the start of the fight; its specials, tried in
// priority order at each decision: the puppets made immortal again (once), more puppets once it
// is down to half its HP, fists over the whole area or at the target under a dimmed screen, a
// homing fan at a target in reach, and, while special charges last, the twister.
class CrizyEnemyAction : public BossEnemyAction {
public:
    engine::Template crizyFan;  // CrizyFanHoming templates
    engine::Template twister;
    const AttackHitValues* chargeAttackHitValues = nullptr;  // the fan's reach
    engine::Ref<CoolingDownSkill> homingFan;
    engine::Ref<CoolingDownSkill> massFist;
    engine::Ref<CoolingDownSkill> targetFist;
    engine::Ref<SummonSkill> summonPuppets;
    engine::Ref<CoolingDownSkill> immortalizePuppets;

    static constexpr int kTwisterIndicator = 0;
    static constexpr float kMaskOpacity = 0.83f;
    static constexpr float kMassFistDim = 7.5f;
    static constexpr float kTargetFistDim = 4.5f;

    DefeatEvents GetDefeatEvents() const override {
        return {AchievementEvent::DEFEAT_CRIZY_EASY, AchievementEvent::DEFEAT_CRIZY_HARD};
    }

    // --- Overrides ------------------------------------------------------------------------------
    void AddStart() override;
    void Attack() override;
    void ChargeAttack() override;
    void StartSpecial() override;
    void OnFlinch() override;
    void OnKnockUp() override;
    bool CanUseSpecialAttack() override;
    bool IsInSpecialAttackRange(Character* target) override;

    // Every puppet in the scene becomes immortal and leaves the area's objectives.
    static void ImmortalizePuppets();
    void SummonPuppets(Character* target);
    void MassFist();
    void TargetFist();
    void ThrowFan();
    void ThrowTwister();
    bool IsInChargeRange(Character* target);
    // The wind-up's end (called by name): the throw, when still winding up. Fighters' own ends of
    // a charge (a hit, a fall) stop the wind-up without a throw.
    void ReleaseCharge();
    // A copy one unit ahead along the facing, aimed at the loop's target and launched that way;
    // nothing without a target.
    void InstantiateCrizyFan(const engine::Template& fan);
    void LaunchFan() { InstantiateCrizyFan(crizyFan); }
    void CreateTwister() { InstantiateCrizyFan(twister); }
    void CreateBlackMask(float duration);

    EnemyController* Controller() const;
    Character* Target() const;

    KLONDERS_METHODS(CrizyEnemyAction, BossEnemyAction, {"EndCharge", &CrizyEnemyAction::ReleaseCharge},
                     {"CreateBlackMask", &CrizyEnemyAction::CreateBlackMask})

private:
    static bool Ready(CoolingDownSkill* skill);
    bool PuppetsAreDue();
    float HpRatio() const;
    void CancelWindUp();
};
