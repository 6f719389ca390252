#pragma once
#include "combat/fighter/CharacterBoundsController.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

class Enemy;

// An enemy is clamped into the active area only while alive and in the air or down: walking
// enemies may stand outside it (the endless spawner places them there).
class EnemyBoundsController : public CharacterBoundsController {
public:
    engine::Ref<Enemy> enemy;
    bool isOffscreen = false;
    engine::Vector3 indicatorOffset{0.0f, 0.5f, 0.0f};

    void ClampToArea() override;
};
