#pragma once
#include "enemies/EnemyAction.h"

// The puppet: two free hits at every attack start and a random attack clip. Made immortal by the
// puppeteer boss it falls at 0 HP without dying (no coins, no death event) and gets up whole.
class ComboEnemyAction : public EnemyAction {
public:
    bool isImmortal = false;

    void Attack() override;
    void OnDeath() override;
    void GetUp() override;
    bool CanUseSpecialAttack() override { return false; }
    // Takes the puppet out of the objectives of the section in play (a running stage only), so
    // that an immortal puppet does not hold up its area.
    void CheckStageObjectives();
};
