#pragma once
#include "combat/Character.h"

class BossData;

// The enemy fighter. Only what the death hub and analytics read lives here so far; the
// enemy subsystem completes it. Boss kinds derive from it.
class Enemy : public Character {
public:
    // Set on a boss's template; its presence marks a boss.
    const BossData* bossData = nullptr;
    // Added to the stage's level.
    int addLevel = 0;

    bool HasBossData() const { return bossData != nullptr; }
};
