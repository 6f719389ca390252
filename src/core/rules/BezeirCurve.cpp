/*
 * Evaluates a curve by repeated interpolation of its control points, and builds point lists from
 * scene transforms. The member GetPosition handles missing points, then leaves the work to the
 * static functions.
 */
#include "core/rules/BezeirCurve.h"

#include "engine/util/Log.h"

engine::Vector2 BezeirCurve::GetPosition(float time) const {
    if (!data || data->points.empty()) {
        if (!reportedNoPoints_) {
            reportedNoPoints_ = true;
            engine::Log::Warning("BezeirCurve: no control points, using (0, 0)");
        }
        return engine::Vector2::zero();
    }
    return GetInnerPoint(data->points, time);
}

engine::Vector2 BezeirCurve::GetInnerPoint(const std::vector<engine::Vector2>& points, float time) {
    if (points.empty()) return engine::Vector2::zero();
    std::vector<engine::Vector2> work(points);
    // Each pass overwrites the front of the copy and leaves one point fewer. For (0, 0), (0.2,
    // 2.5), (1, 0) at time 0.5: first (0.1, 1.25), (0.6, 1.25), then (0.35, 1.25).
    for (size_t n = work.size(); n > 1; --n) {
        for (size_t i = 0; i + 1 < n; ++i) work[i] = GetPosition(work[i], work[i + 1], time);
    }
    return work[0];
}

engine::Vector2 BezeirCurve::GetPosition(engine::Vector2 pointA, engine::Vector2 pointB, float time) {
    return engine::Vector2::Lerp(pointA, pointB, time);
}

BezeirCurve BezeirCurve::Clone() const {
    BezeirCurve copy(*this);
    // The copy constructor shares the points, so they are replaced here; movementData stays
    // shared.
    if (data) copy.data = data->Clone();
    return copy;
}

std::vector<engine::Vector2> BezeirCurve::TransformsToPoints(
    const std::vector<engine::Ref<engine::Transform>>& transforms) {
    std::vector<engine::Vector2> points;
    points.reserve(transforms.size());
    for (const auto& t : transforms)
        if (t) points.push_back(t->position().xy());
    return points;
}
