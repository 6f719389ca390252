#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CharacterAction;

// Tints the screen border red as the klonder's hit points fall.
class HealthNotifier : public engine::Component {
public:
    engine::Ref<CharacterAction> action;  // the klonder whose hit points it shows

    void TempOnHpChange(float hpRate);

    void Start() override;
    void OnDestroy() override;
};
