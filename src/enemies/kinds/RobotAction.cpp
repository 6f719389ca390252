/*
 * Runs a special that ends by timer. The pending EndSpecial call is itself the sign that the
 * special is running, so a flinch or knock-up tests for it before cancelling.
 */
#include "enemies/kinds/RobotAction.h"

void RobotAction::StartSpecial() {
    ReduceSpecialAttackCount();
    // A timer left from an earlier special would end this one too soon.
    CancelInvoke("EndSpecial");
    Invoke("EndSpecial", specialAttackAnimation.GetModifiedLength(0, 2));
    SetSuperArmor(1, 2, false);
    attackTimer = specialAttackAnimation.GetModifiedLength();
    EnemyAction::StartSpecial();
}

bool RobotAction::CanUseSpecialAttack() {
    return specialAttackCount > 0 && EnemyAction::CanUseSpecialAttack();
}

void RobotAction::OnFlinch() {
    if (IsInvoking("EndSpecial")) {
        CancelInvoke("EndSpecial");
        CancelSpecial();
    }
    EnemyAction::OnFlinch();
}

void RobotAction::OnKnockUp() {
    if (IsInvoking("EndSpecial")) {
        CancelInvoke("EndSpecial");
        CancelSpecial();
    }
    EnemyAction::OnKnockUp();
}
