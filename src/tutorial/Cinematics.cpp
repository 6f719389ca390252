/*
 * Moves target priorities with frame time and evaluates a Bezier curve. GenerateCurve copies the
 * targets' positions once, and later queries read that copy, so targets that move need another
 * call.
 */
#include "tutorial/Cinematics.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"

namespace Cinematics {

namespace {
std::string Describe(engine::Vector2 p) {
    std::ostringstream out;
    out << "(" << p.x << ", " << p.y << ")";
    return out.str();
}
}  // namespace

void Target::Update() {
    if (priorityDelta == 0.0f) return;
    // From 0.5, a delta of 0.25 reaches 1 after two seconds and stays there.
    priority = std::clamp(priority + priorityDelta * engine::Time::deltaTime(), 0.0f, 1.0f);
}

void CinematicController::GenerateCurve() {
    curve.clear();
    for (const engine::Ref<Target>& t : targets)
        if (t) curve.push_back({t->transform()->position().x, t->transform()->position().y});
}

engine::Vector2 CinematicController::CurvePoint(const std::vector<engine::Vector2>& points, float time) {
    if (points.empty()) return {};
    // De Casteljau: repeated interpolation between neighbours.
    std::vector<engine::Vector2> p = points;
    // Times outside 0 to 1 give an end point.
    const float t = std::clamp(time, 0.0f, 1.0f);
    // Each pass leaves one point fewer: (0, 0), (2, 4), (4, 0) at 0.5 become (1, 2), (3, 2), then
    // (2, 2).
    for (std::size_t n = p.size(); n > 1; --n)
        for (std::size_t i = 0; i + 1 < n; ++i)
            p[i] = {p[i].x + (p[i + 1].x - p[i].x) * t, p[i].y + (p[i + 1].y - p[i].y) * t};
    engine::Log::Info("Curve position @ time " + std::to_string(time) + ": " + Describe(p[0]));
    return p[0];
}

engine::Vector2 CinematicController::SetCinematicTargetPoint(float time) {
    const engine::Vector2 point = CurvePoint(curve, time);
    engine::Log::Info("Cinematic target point @ time" + std::to_string(time) + ": " + Describe(point));
    return point;
}

}  // namespace Cinematics
