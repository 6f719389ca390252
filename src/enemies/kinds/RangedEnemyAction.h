#pragma once
#include "enemies/EnemyAction.h"
#include "engine/core/Templates.h"

// The shooter: its attack event fires a straight shot instead of a hit query; no special.
class RangedEnemyAction : public EnemyAction {
public:
    engine::Template horizontalProjectile;  // a HorizontalProjectile's template

    // A copy of the shot at the shooter, under the section in play, facing as the shooter does.
    void DoAttack(const AttackHitValues* attackHitValues) override;
    bool CanUseSpecialAttack() override { return false; }
};
