#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"

namespace engine {
class RectTransform;
}

// The two vitals panels of the battle screen; they trade places when the klonders swap.
class PlayerVitalsManager : public engine::Component {
public:
    engine::Ref<engine::RectTransform> vitals1Rect;
    engine::Ref<engine::RectTransform> vitals2Rect;
    float swapSpeed = 0.5f;           // progress per second of the exchange
    float resbakDisplayScale = 0.6f;  // scale of the lower, reserve panel
    bool vitalBar1isTop = true;
    engine::Vector2 topVitalPosition;
    engine::Vector2 bottomVitalPosition;

    void OnSwap();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Exchange();
    engine::RoutineHandle exchangeRoutine_;
};
