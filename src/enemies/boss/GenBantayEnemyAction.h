#pragma once
#include "enemies/EnemyAction.h"

// The dog-general boss's action. Declared for the stage hazards, which never knock it up; its
// rage and closing special are the boss's own and come with it.
class GenBantayEnemyAction : public EnemyAction {
public:
    bool IsKnockedUpByHazards() const override { return false; }
};
