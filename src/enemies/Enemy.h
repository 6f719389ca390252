#pragma once
#include "combat/fighter/Character.h"
#include "engine/core/Ref.h"

class BossData;
class EnemyAction;

// The enemy fighter: its level comes from the stage, a boss carries boss data, and its air hits
// may be limited by its juggle count. Boss kinds derive from it.
class Enemy : public Character {
public:
    // Set on a boss's template; its presence marks a boss.
    const BossData* bossData = nullptr;
    // Added to the stage's level.
    int addLevel = 0;
    // Set on a template only: the enemy faces it while walking to a destination.
    engine::Ref<Character> targetCharacter;
    int state = 0;  // the decision loop's ControllerState, IDLE 0 at creation

    bool HasBossData() const { return bossData != nullptr; }
    EnemyAction* enemyAction() const;

    // level = the running stage's level + addLevel; kept as set without a stage.
    void SetLevel() override;
    // False while airborne once the action's juggle count is used up (when the stats limit it).
    bool CanBeHit(bool hitsAirborne) override;
    // Its decision loop's hasControl; true without one.
    bool HasControl() const override;
};
