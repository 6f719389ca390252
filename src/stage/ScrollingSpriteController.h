#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"

namespace engine {
class SpriteRenderer;
}

// A tiled sprite whose drawn size grows between two sizes, once, back and forth or over again.
class ScrollingSpriteController : public engine::Component {
public:
    enum class LoopType { NONE = 0, MIRROR = 1, CONTINUOUS = 2 };

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Vector2 minTileSize{1.0f, 1.0f};
    engine::Vector2 maxTileSize{2.0f, 2.0f};
    engine::Vector2 tilingSpeed{1.0f, 0.0f};
    LoopType loopType = LoopType::NONE;
    float loopDirection = 1.0f;

    void Start() override;

private:
    engine::Routine Scroll();
    void Step();
};
