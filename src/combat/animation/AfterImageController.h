#pragma once
#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/util/Math.h"

namespace engine {
class SpriteRenderer;
}

class Character;

// The dodge roll's ghost trail: one fading copy of the fighter's sprite per distanceRate
// travelled, at most one a frame.
class AfterImageController : public engine::Component {
public:
    engine::Ref<Character> character;
    engine::Ref<engine::SpriteRenderer> targetImageCopy;
    float timeToLive = 1.0f;
    engine::AnimationCurve alphaOverTimeCurve;  // normalised age 0..1 to alpha
    engine::Template afterImageTemplate;        // builds an object with an AfterImage
    float distanceRate = 1.0f;
    bool isOn = false;
    float travelledDistance = 0.0f;
    engine::Vector3 previousPosition;

    void Activate();
    void Deactivate();

    void Start() override;
    void Update() override;
};
