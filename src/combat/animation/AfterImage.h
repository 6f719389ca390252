#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

// One ghost sprite of a trail; fades along its curve and destroys its object.
class AfterImage : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    float timeToLive = 1.0f;
    engine::AnimationCurve alphaOverTimeCurve;
    float currentTime = 0.0f;

    // The material argument of the original call is not used, so it is not taken.
    void SetAfterImage(float timeToLive, const engine::AnimationCurve& alphaOverTimeCurve,
                       const engine::Sprite* sprite, engine::Vector3 position);

    void Update() override;
};
