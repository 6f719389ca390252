#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace Cinematics {

// A point of interest whose priority drifts by priorityDelta a second, held within 0 … 1.
class Target : public engine::Component {
public:
    float priority = 0.5f;
    float priorityDelta = 0.0f;
    void Update() override;
};

// A Bezier curve through its targets' positions, in list order.
class CinematicController : public engine::Component {
public:
    std::vector<engine::Ref<Target>> targets;
    std::vector<engine::Vector2> curve;  // the control points

    void Start() override { GenerateCurve(); }
    void GenerateCurve();
    // The curve's point at time 0 … 1 (logged).
    engine::Vector2 SetCinematicTargetPoint(float time);
    static engine::Vector2 CurvePoint(const std::vector<engine::Vector2>& points, float time);
};

}  // namespace Cinematics
