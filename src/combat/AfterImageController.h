#pragma once
#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Templates.h"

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
