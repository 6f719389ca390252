#pragma once
#include <vector>

#include "core/rules/BezeirCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CharacterAction;

// A tuning aid: control points placed in a scene, played on this object along the curve, and
// a fighter knocked up with the same curve.
class BezeirCurveTester : public engine::Component {
public:
    BezeirCurve curve;
    engine::Ref<CharacterAction> action;  // the fighter to knock up; none: only the object moves
    std::vector<engine::Ref<engine::Transform>> points;
    float speed = 1.0f;
    float time = 0.0f;

    void Start() override;
    // Reads the points again, runs this object along the curve once and knocks `action` up with it.
    void Play();

    KLONDERS_METHODS(BezeirCurveTester, engine::Component, {"Play", &BezeirCurveTester::Play})

private:
    void ReadPoints();
    engine::Routine Run();
    engine::RoutineHandle running_;
};
