#pragma once
#include <vector>

#include "core/rules/BezeirCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A tuning aid: control points placed in a scene, played on this object along the curve.
// Knocking a fighter up with the same curve is for the combat model to add beside Play.
class BezeirCurveTester : public engine::Component {
public:
    BezeirCurve curve;
    std::vector<engine::Ref<engine::Transform>> points;
    float speed = 1.0f;
    float time = 0.0f;

    void Start() override;
    // Reads the points again and runs this object along the curve once.
    void Play();

    KLONDERS_METHODS(BezeirCurveTester, engine::Component, {"Play", &BezeirCurveTester::Play})

private:
    void ReadPoints();
    engine::Routine Run();
    engine::RoutineHandle running_;
};
