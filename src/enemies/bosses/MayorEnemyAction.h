#pragma once
#include <vector>

#include "enemies/bosses/BossEnemyAction.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

class CoolingDownSkill;
class EnemyController;
class InstantiatedEffect;
class SummonSkill;

// The mayor. Its basic decision calls its thugs once it is down to half its HP, slams the ground
// three times when the target is within the slam's reach, and otherwise plays its combo, whose
// clips throw smoke punches; its one special is the burst. A flinch or knock-up ends the burst
// as every boss's does and also every crouch and slam still to come.
class MayorEnemyAction : public BossEnemyAction {
public:
    enum class MayorPunchType : int { RED_PUNCH = 0, BLUE_PUNCH = 1 };

    std::vector<engine::Template> punches;     // by MayorPunchType
    engine::Ref<CoolingDownSkill> tripleSlam;  // windUp: the first crouch; its reach: the slam's
    engine::Ref<SummonSkill> summonThugs;
    engine::Ref<CoolingDownSkill> burstAttack;
    std::vector<engine::Ref<InstantiatedEffect>> earthSpikes;  // one per slam, in order
    int slamIndex = 0;                                         // the next slam of the run

    // Warnings: the normal slam's, the HARD slam's and the burst's.
    static constexpr int kSlamIndicator = 0;
    static constexpr int kHardSlamIndicator = 1;
    static constexpr int kBurstIndicator = 4;

    DefeatEvents GetDefeatEvents() const override {
        return {AchievementEvent::DEFEAT_MAYOR_EASY, AchievementEvent::DEFEAT_MAYOR_HARD};
    }

    // --- Overrides ------------------------------------------------------------------------------
    void Attack() override;
    void ChargeAttack() override;
    void StartSpecial() override;
    void OnFlinch() override;
    void OnKnockUp() override;
    bool CanUseSpecialAttack() override;
    bool IsInAttackRange(Character* target) override;

    void SummonThugs(Character* target);
    void TripleSlam();
    void TrippleSlamNormal();
    void TrippleSlamHard();
    // The crouch: charging on.
    void ToCharge();
    // The crouch's end (called by name): the slam, when still crouching. Fighters' own ends of a
    // charge (a hit, a fall) stop the crouch without a slam.
    void ReleaseCharge();
    // The slam clip's event: the spikes of the slam under way.
    void CreateEarthSpikes();
    void InstantiatePunch(int punchType);
    void CreateIndicator1() { CreateWarning(kSlamIndicator); }
    void CreateIndicator2() { CreateWarning(kHardSlamIndicator); }

    float HpRatio() const;
    EnemyController* Controller() const;

    KLONDERS_METHODS(MayorEnemyAction, BossEnemyAction, {"ToCharge", &MayorEnemyAction::ToCharge},
                     {"EndCharge", &MayorEnemyAction::ReleaseCharge},
                     {"CreateIndicator1", &MayorEnemyAction::CreateIndicator1},
                     {"CreateIndicator2", &MayorEnemyAction::CreateIndicator2})

private:
    void CreateWarning(int index);
    // Every crouch and slam still to come, and the crouch under way.
    void CancelSlams();
    bool ThugsAreDue();
    bool SlamReaches(Character* target);
    // The crouches and slams of one run: crouches start at `crouchAt`, slams at `slamAt`.
    void ScheduleSlams(const float (&crouchAt)[3], const float (&slamAt)[3], int warning, float busy);
};
