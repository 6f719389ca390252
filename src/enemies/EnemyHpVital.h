#pragma once
#include <vector>

#include "combat/vitals/Vital.h"

// An enemy's hit points, scaled by the stage difficulty; reaching zero is its death.
class EnemyHpVital : public Vital {
public:
    std::vector<float> hpDifficultyMultipliers;  // by difficulty EASY 0, MEDIUM 1, HARD 2

    // current = total = int(m x total), m the multiplier of the chosen difficulty: 1 without a
    // game manager (a scene opened alone), and 1 with one warning when the list is shorter than
    // the difficulty. The given current is ignored.
    void Init(int current, int total) override;
    // The action's OnDeath, then the enemy's controller loses control.
    void OnZero() override;
    // Zeroes the hit points through the zero handling whatever the enemy is doing (down, thrown,
    // invulnerable, in the air, armoured): a kill that no hit could deliver. Nothing once at 0.
    void Kill();

    float DifficultyMultiplier();
};
