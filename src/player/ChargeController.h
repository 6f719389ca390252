#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class CharacterAction;

// The charge bar over a charging klonder: it fills over requiredChargeDuration, after which the
// charge is ready. Hidden while the action neither charges nor holds a ready charge.
class ChargeController : public engine::Component {
public:
    static constexpr float requiredChargeDuration = 0.2f;

    engine::Ref<CharacterAction> action;
    float chargedDuration = 0.0f;
    engine::Ref<engine::GameObject> chargeBar;
    engine::Ref<engine::Image> chargeFillImage;

    void StartCharge() { chargedDuration = 0.0f; }
    void EndCharge() { chargedDuration = 0.0f; }

    void Update() override;
};
