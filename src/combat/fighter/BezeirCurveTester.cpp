/*
 * Moves this object along a curve built from placed points, for trying out a knock-up. Playing
 * re-reads the points first, so points moved since the last run count, then replaces any
 * unfinished run and hands the same curve to the fighter.
 */
#include "combat/fighter/BezeirCurveTester.h"

#include "combat/fighter/CharacterAction.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

void BezeirCurveTester::Start() {
    ReadPoints();
    engine::Log::Info(curve.GetPosition(0.0f).ToString());
}

void BezeirCurveTester::Play() {
    ReadPoints();
    StopRoutine(running_);
    running_ = StartRoutine(Run());
    if (action) action->KnockUp(curve);
}

void BezeirCurveTester::ReadPoints() {
    if (!curve.data) curve.data = std::make_shared<BezeirCurvePointsData>();
    curve.data->points = BezeirCurve::TransformsToPoints(points);
}

engine::Routine BezeirCurveTester::Run() {
    time = 0.0f;
    while (time < 1.0f) {
        engine::Log::Info("lerping");
        time += engine::Time::deltaTime() * speed;
        engine::Vector2 p = curve.GetPosition(time);
        transform()->SetPosition({p.x, p.y, 0.0f});
        co_await engine::WaitForEndOfFrame();
    }
}
