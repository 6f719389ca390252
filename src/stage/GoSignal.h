#pragma once
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"
#include "stage/StageSignal.h"

namespace engine {
class RectTransform;
}

// The battle screen's signal factory: the templates of the generic, enter and exit signals and
// of the off-screen indicator, and the canvas measurements every signal is set up with.
class GoSignal : public engine::Component {
public:
    static engine::NewestInstance<GoSignal> instance;

    engine::Ref<engine::RectTransform> _canvasRect;
    engine::Ref<StageSignal> genericSignal, exitSignal, enterSignal;
    engine::Vector2 bottomLeftPadding{20.0f, 20.0f};
    engine::Vector2 topRightPadding{20.0f, 20.0f};
    engine::Ref<StageSignal> offscreenIndicator;
    engine::Vector2 screenSize{1080.0f, 1920.0f};

    // A new signal from that template pointing at the place; none without a factory.
    static StageSignal* ShowGenericSignal(engine::Vector2 worldPosition, StageSignal::Direction direction);
    static StageSignal* ShowEnter(engine::Vector2 worldPosition, StageSignal::Direction direction);
    static StageSignal* ShowExit(engine::Vector2 worldPosition, StageSignal::Direction direction);
    // A new hidden indicator set up with the screen values; none without a factory.
    static StageSignal* AddOffScreenIndicator();

    StageSignal* CreateSignal(const StageSignal* stageSignal, engine::Vector2 worldPosition,
                              StageSignal::Direction direction);
    void ComputeScreenSize();

    void Awake() override;
    void Start() override;
};
