#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PlayerAction;

// Tints the screen border red as the klonder's hit points fall.
class HealthNotifier : public engine::Component {
public:
    engine::Ref<PlayerAction> action;

    void TempOnHpChange(float hpRate);

    void Start() override;
    void OnDestroy() override;
};
