#pragma once
#include <vector>

#include "core/rules/BezeirCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

class AnimationController;
class Character;
class ContinuousMovementData;
struct GameFlairValuesContainer;

// Draws a launched fighter's arc. The body stays on the floor: a visual child
// (knockUpTransform) is lifted along the vertical of a Bezier curve while the body drifts
// sideways by a continuous movement. Each air hit freezes the arc for the curve's
// pauseDuration, so a flight lasts knockUpDuration plus every pause.
class KnockUpController : public engine::Component {
public:
    engine::Ref<Character> character;
    engine::Ref<AnimationController> animationController;
    BezeirCurve knockUpCurve;                         // handed in by the last CharacterAction::KnockUp
    engine::Ref<engine::Transform> knockUpTransform;  // optional
    std::vector<const GameFlairValuesContainer*> selfKnockUpFlairs;
    std::vector<const GameFlairValuesContainer*> selfDeathKnockUpFlairs;
    BezeirCurve activeCurve;  // the private copy being flown
    bool isActive = false;
    float totalAcceleration = 0.0f;
    float currentTime = 0.0f;
    float pauseTimer = 0.0f;
    bool isInvulnerableWhileKnockUp = false;
    const ContinuousMovementData* activeContinuousMovement = nullptr;

    // Starts (or restarts, from the current height) an arc with knockUpCurve.
    void KnockUp();
    // A new hit stop while an arc is active.
    void OnInterrupted();
    // The sideways drift, once per physics step (called by the movement).
    void CheckContinuousMovement();
    void SetContinuousMovement(const ContinuousMovementData* continuousMovement);
    void SetInvulnerable();
    void SetActiveCurveStartPoint();
    void SetKnockUpTransform(float time);
    // Counts a running pause down by the frame time and says whether it was running.
    bool IsPaused();
    void OnKnockUpEnd();

    void Awake() override;

private:
    engine::Routine IEMoveToCurve();
    engine::RoutineHandle flight_;
};
