/*
 * Starts, holds, cuts and reports a boss's special around one call made by name, "EndSpecial".
 * While that call is pending the special counts as running, so flinch and knock-up ask
 * CutPendingSpecial before the base reaction. Death follows its own path, where the stage
 * difficulty picks the event.
 */
#include "enemies/bosses/BossEnemyAction.h"

#include "combat/skills/CoolingDownSkill.h"
#include "enemies/boss/IndicatorController.h"
#include "flow/GameManager.h"

void BossEnemyAction::ResetEndSpecial(int startIndex, int count) {
    // An earlier call left pending would still fire at its old time and end the restarted special
    // too soon.
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", specialAttackAnimation.GetModifiedLength(startIndex, count));
}

void BossEnemyAction::HoldForSpecial(int startIndex, int count) {
    attackTimer = count < 0 ? specialAttackAnimation.GetModifiedLength()
                            : specialAttackAnimation.GetModifiedLength(startIndex, count);
}

void BossEnemyAction::UseSkill(CoolingDownSkill& skill, bool onceOnly) {
    skill.Activate();
    if (onceOnly) skill.isUnlocked = false;
}

bool BossEnemyAction::CutPendingSpecial() {
    if (!IsInvoking("EndSpecial")) return false;
    CancelInvoke("EndSpecial");
    // The derived boss stops its own leftovers first, then the virtual CancelSpecial clears the
    // warnings and runs the base cancel.
    OnSpecialCut();
    CancelSpecial();
    return true;
}

void BossEnemyAction::OnFlinch() {
    CutPendingSpecial();
    EnemyAction::OnFlinch();
}

void BossEnemyAction::OnKnockUp() {
    CutPendingSpecial();
    EnemyAction::OnKnockUp();
}

void BossEnemyAction::CancelSpecial() {
    if (indicatorController) indicatorController->DestroyIndicators();
    EnemyAction::CancelSpecial();
}

void BossEnemyAction::OnBossDeath() {
    if (!ReportsDefeat()) return;
    const GameManager* manager = GameManager::instance.get();
    if (!manager) return;
    const DefeatEvents events = GetDefeatEvents();
    switch (manager->stageDifficulty) {
        case 0:
            ProgressEvents::ReportAchievement(events.easy, 1, false);
            break;
        case 2:
            ProgressEvents::ReportAchievement(events.hard, 1, false);
            break;
        default:  // MEDIUM reports no defeat
            break;
    }
}
