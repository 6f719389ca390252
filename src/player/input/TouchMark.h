#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// A touch mark's short clip: it pops from `startScale` to full size and fades out over
// `lifetime` seconds of unscaled time, then removes its object.
class TouchMark : public engine::Component {
public:
    float lifetime = 0.35f;
    float startScale = 0.6f;
    std::vector<engine::Ref<engine::SpriteRenderer>> sprites;

    void OnEnable() override;
    void Update() override;

private:
    float age_ = 0.0f;
    std::vector<float> alphas_;
};
