#pragma once
#include "enemies/EnemyAction.h"

// The plain melee enemy: a random attack clip at each attack; no special.
class SigaAction : public EnemyAction {
public:
    void Attack() override;
    bool CanUseSpecialAttack() override { return false; }
};
