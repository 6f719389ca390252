#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class SpriteRenderer;
}

// A tiled background whose size multiplier walks from a start to an end value and starts over.
class TiledBGScroller : public engine::Component {
public:
    engine::Vector2 baseTileSize{1.0f, 1.0f};
    engine::Vector2 startSizeMultiplier{1.0f, 1.0f};
    engine::Vector2 endSizeMultiplier{2.0f, 2.0f};
    float speed = 1.0f;
    engine::Vector2 currentMultiplier;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Apply();
};
