#pragma once
#include <vector>

#include "core/rules/BezeirCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// A candidate set of curve points: one UI rectangle a point, first to last.
struct ReferenceScreenPoints {
    std::vector<engine::Ref<engine::RectTransform>> points;
};

// Moves its object along a curve through the points of one of its sets, picked at random, for
// `transitionDuration` seconds, then destroys the object. Screen effects (the combo absorb, the
// victory star dust) are copies of a ready one.
class ScreenPositionEffector : public engine::Component {
public:
    engine::Ref<engine::Camera> renderingCam;  // empty at start: the first camera found
    std::vector<ReferenceScreenPoints> pointsArray;
    BezeirCurve curve;
    bool autoStart = true;
    float transitionDuration = 1.0f;  // 0 or less: the end at once
    bool isLerp = true;
    float lerpSpeed = 0.1f;             // easing factor per frame
    bool isCameraSpace = false;         // the rectangles' positions are world positions already
    float destroyDelayOnReach = -1.0f;  // negative: no delay

    void Start() override;
    void StartMove();
    void SetCurvePoints();
    // The rectangle's point in the world, z 0.
    engine::Vector3 GetWPosition(const engine::RectTransform& rect) const;
    // Position: the rectangle's transform position; size: its rectangle scaled by its overall scale.
    static engine::Rect RectTransformToScreenSpace(const engine::RectTransform& rect);
    void DestroyEffectObject();

    KLONDERS_METHODS(ScreenPositionEffector, engine::Component,
                     {"StartMove", &ScreenPositionEffector::StartMove},
                     {"DestroyEffectObject", &ScreenPositionEffector::DestroyEffectObject})

private:
    engine::Routine MoveEffect();
};
