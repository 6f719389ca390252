/*
 * Carries an object along a curve whose points are read from UI rectangles, then destroys it.
 * StartMove launches the MoveEffect routine, which rebuilds the curve through SetCurvePoints,
 * samples it once a frame and ends in DestroyEffectObject. The points are read once per run, so
 * rectangles that move later do not bend the path.
 */
#include "stage/ScreenPositionEffector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "platform/TextFormat.h"

namespace {
constexpr float kSnap = 0.02f;  // eased progress this close to the end counts as there
}

void ScreenPositionEffector::Start() {
    // Chosen before the move can start, because GetWPosition needs the camera to convert the
    // points.
    if (!renderingCam) {
        const auto& cameras = engine::Camera::allCameras();
        if (!cameras.empty()) renderingCam = cameras.front();
    }
    if (autoStart) StartMove();
}

void ScreenPositionEffector::StartMove() {
    StartRoutine(MoveEffect());
}

void ScreenPositionEffector::SetCurvePoints() {
    // The points are rewritten below, so this works on a clone and not on data that other copies
    // may share.
    curve = curve.Clone();
    if (!curve.data) curve.data = std::make_shared<BezeirCurvePointsData>();
    curve.data->points.clear();
    if (pointsArray.empty()) {
        engine::Log::Warning("ScreenPositionEffector: " + gameObject()->name() + " has no point sets");
        return;
    }
    const ReferenceScreenPoints& set =
        pointsArray[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pointsArray.size())))];
    // Sized up front so that a point keeps its rectangle's index even when an earlier rectangle is
    // gone.
    curve.data->points.resize(set.points.size());
    engine::Log::Info(platform::Format("rects {0}, data points {1}", static_cast<int>(set.points.size()),
                                       static_cast<int>(curve.data->points.size())));
    for (std::size_t i = 0; i < set.points.size(); ++i) {
        if (!set.points[i]) continue;  // a rectangle gone: that point stays at the origin
        const engine::Vector3 p = GetWPosition(*set.points[i]);
        curve.data->points[i] = {p.x, p.y};
        engine::Log::Info(platform::Format("point {0}, position {1}", static_cast<int>(i),
                                           "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"));
    }
}

engine::Routine ScreenPositionEffector::MoveEffect() {
    float progress = 0.0f, eased = 0.0f;
    SetCurvePoints();
    const float duration = transitionDuration;
    while (duration > 0.0f && progress < duration) {
        float t;
        if (isLerp) {
            // This easing counts frames, not seconds. With the defaults (duration 1, speed 0.1)
            // eased runs 0.1, 0.19, 0.271 and comes within kSnap on the 38th frame. The loop still
            // ends by elapsed time, so at fewer frames per second it stops before the end of the
            // curve.
            eased = engine::Mathf::Lerp(eased, duration, lerpSpeed);
            if (std::fabs(duration - eased) <= kSnap) eased = duration;
            t = eased / duration;
        } else {
            t = progress / duration;
        }
        const engine::Vector2 p = curve.GetPosition(t);
        transform()->SetPosition({p.x, p.y, 0.0f});
        progress = std::min(duration, progress + engine::Time::deltaTime());
        co_await engine::WaitForEndOfFrame{};
    }
    // Moving linearly it ends on the curve's end; eased it may stop short of it.
    if (!isLerp || duration <= 0.0f) {
        const engine::Vector2 p = curve.GetPosition(1.0f);
        transform()->SetPosition({p.x, p.y, 0.0f});
    }
    // A delay of 0 counts as none, like a negative one. The delayed path gives the method as a
    // string, which has to match its KLONDERS_METHODS entry.
    if (destroyDelayOnReach > 0.0f)
        Invoke("DestroyEffectObject", destroyDelayOnReach);
    else
        DestroyEffectObject();
}

engine::Vector3 ScreenPositionEffector::GetWPosition(const engine::RectTransform& rect) const {
    if (isCameraSpace) {
        const engine::Vector3 p = rect.position();
        return {p.x, p.y, 0.0f};
    }
    const engine::Rect screen = RectTransformToScreenSpace(rect);
    // Without a camera the screen coordinates are used unconverted as the world position.
    if (!renderingCam) return {screen.x, screen.y, 0.0f};
    const engine::Vector3 world = renderingCam->ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    return {world.x, world.y, 0.0f};
}

engine::Rect ScreenPositionEffector::RectTransformToScreenSpace(const engine::RectTransform& rect) {
    const engine::Vector3 p = rect.position();
    const engine::Vector3 scale = rect.lossyScale();
    const engine::Rect r = rect.rect();
    return {p.x, p.y, r.width * scale.x, r.height * scale.y};
}

void ScreenPositionEffector::DestroyEffectObject() {
    Destroy(gameObject());
}
