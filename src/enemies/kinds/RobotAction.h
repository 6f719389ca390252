#pragma once
#include "enemies/EnemyAction.h"

// The robot: a special of limited charges (they come back together after the last), with two
// free hits while it runs; a flinch or knock-up cancels it.
class RobotAction : public EnemyAction {
public:
    void StartSpecial() override;
    void OnFlinch() override;
    void OnKnockUp() override;
    bool CanUseSpecialAttack() override;
};
