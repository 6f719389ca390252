#pragma once
#include "combat/fighter/CharacterBoundsController.h"
#include "combat/fighter/ScreenIndicator.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

class Enemy;

// An enemy is clamped into the active area only while alive and in the air or down: walking
// enemies may stand outside it (the endless spawner places them there). Above quality level 1 it
// keeps a screen-edge indicator pointing at it while it is out of the camera's view.
class EnemyBoundsController : public CharacterBoundsController {
public:
    engine::Ref<Enemy> enemy;
    bool isOffscreen = false;
    engine::Vector3 indicatorOffset{0.0f, 0.5f, 0.0f};
    ScreenIndicator::Handle indicator;  // none below quality level 2 or without a battle screen

    void ClampToArea() override;

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
};
