#pragma once
#include "core/events/ProgressEvents.h"
#include "enemies/EnemyAction.h"
#include "engine/core/Ref.h"

class CoolingDownSkill;
class IndicatorController;

// The shape every boss shares. Its skills sit in the loop's special-attack operations; a special
// holds the loop off through `attackTimer` and ends with "EndSpecial" called by name after a
// delay; a flinch or knock-up that finds that call pending cuts the special (the warnings go, the
// cancel trigger is set); its death reports the defeat of the stage's difficulty.
//
// Each boss derives from this, names its defeat events and adds to `OnSpecialCut` what else its
// special leaves running (routines, summons, lasers). A boss whose flinch differs overrides
// `OnFlinch` / `OnKnockUp` and calls `CutPendingSpecial` where its own form says.
class BossEnemyAction : public EnemyAction {
public:
    // The boss's attack warnings; none for a boss without them.
    engine::Ref<IndicatorController> indicatorController;

    // The defeat events of the boss's table row: EASY first, then HARD.
    struct DefeatEvents {
        AchievementEvent easy;
        AchievementEvent hard;
    };
    virtual DefeatEvents GetDefeatEvents() const = 0;
    // False where a defeat is not reported at all (the robot on the tutorial stage).
    virtual bool ReportsDefeat() const { return true; }

    // Cancels a pending "EndSpecial" and schedules it again at the length of `count` clips of
    // the special animation from `startIndex`.
    void ResetEndSpecial(int startIndex = 0, int count = 2);
    // `attackTimer` = the length of `count` clips of the special animation from `startIndex`
    // (every clip with a negative count), so the loop chooses nothing else meanwhile.
    void HoldForSpecial(int startIndex = 0, int count = -1);
    // Activate, which starts the cooldown; a once-only skill is locked right after.
    static void UseSkill(CoolingDownSkill& skill, bool onceOnly = false);

    // The common form: a pending "EndSpecial" is cancelled and the special cut, then the base
    // reaction runs.
    void OnFlinch() override;
    void OnKnockUp() override;
    // The warnings go, then the cancel trigger.
    void CancelSpecial() override;
    // EASY reports its event, HARD its own, MEDIUM nothing; value 1, added.
    void OnBossDeath() override;

protected:
    // True when a pending "EndSpecial" was found: cancelled, `OnSpecialCut` run, special cancelled.
    bool CutPendingSpecial();
    // What the boss's special leaves running besides its end call.
    virtual void OnSpecialCut() {}
};
