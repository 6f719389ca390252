#pragma once
#include <vector>

#include "combat/vitals/Vital.h"

// An enemy's hit points, scaled by the stage difficulty; reaching zero is its death.
class EnemyHpVital : public Vital {
public:
    std::vector<float> hpDifficultyMultipliers;  // by difficulty EASY 0, MEDIUM 1, HARD 2

    // current = total = int(m x total), m the multiplier of the chosen difficulty (1 when the
    // list is shorter or there is no game manager); the given current is ignored.
    void Init(int current, int total) override;
    // The action's OnDeath.
    void OnZero() override;
};
