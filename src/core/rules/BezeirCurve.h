#pragma once
#include <memory>
#include <vector>

#include "core/rules/BezeirCurvePointsData.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/util/Math.h"

class ContinuousMovementData;

// A Bezier path of any degree through shared control points, with the timing of a knock-up arc.
// Copies share the point asset; Clone gives a copy with its own points.
class BezeirCurve {
public:
    std::shared_ptr<BezeirCurvePointsData> data;
    const ContinuousMovementData* movementData = nullptr;  // the sideways drift of a knock-up; design data
    float pauseDuration = 0.0f;                            // seconds of hit stop per air hit
    float knockUpDuration = 0.0f;                          // seconds to run the path

    // Time 0 is the first control point, 1 the last (clamped). Without points: the zero vector,
    // with one warning per curve rather than one per frame.
    engine::Vector2 GetPosition(float time) const;

    // De Casteljau: lerp consecutive pairs until one point is left. Empty gives the zero vector.
    static engine::Vector2 GetInnerPoint(const std::vector<engine::Vector2>& points, float time);
    static engine::Vector2 GetPosition(engine::Vector2 pointA, engine::Vector2 pointB, float time);

    BezeirCurve Clone() const;

    // World x and y of each transform, in order (control points placed in a scene); unset
    // entries are skipped.
    static std::vector<engine::Vector2> TransformsToPoints(
        const std::vector<engine::Ref<engine::Transform>>& transforms);

private:
    mutable bool reportedNoPoints_ = false;
};
