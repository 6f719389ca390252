#pragma once
#include <vector>

#include "enemies/boss/IndicatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
}

// One warning shape on the floor: runs its behaviours one after another (each after its delay;
// a timed one ends after its duration, an untimed one runs until the shape is destroyed) and
// destroys its object after the last.
class Indicator : public engine::Component {
public:
    using Behaviour = IndicatorController::Behaviour;

    engine::Ref<engine::Transform> referenceTransform;  // the creating controller's
    engine::Ref<Character> caster;
    engine::Vector3 unscaledSize{1.0f, 1.0f, 1.0f};  // the shape's size at scale 1
    std::vector<Behaviour> behaviours;
    int currentIndex = 0;

    // The running behaviour, or an all-zero one past the end.
    Behaviour GetCurrentBehaviour() const;

    virtual void SetSize(engine::Vector2 newSize);
    virtual void RunCurrentBehaviour();
    virtual void SetRotation(const Behaviour& behaviour, engine::Vector3 v3Rotation);
    virtual engine::Routine IERunBehaviour(Behaviour behaviour);
    virtual void RunSizedBehaviour(const Behaviour& behaviour, float duration);
    virtual void RunMovingBehaviour(const Behaviour& behaviour, float duration);
    virtual void NextBehaviour();
    virtual void OnStart() {}

    void Start() override;

protected:
    engine::RoutineHandle running_;
};

// An arrow-shaped warning: a tiled tail and a head; the asked length includes the head, and the
// tail is never shorter than minTailRatio. Its start rotation mirrors for a caster facing left.
class ArrowIndicator : public Indicator {
public:
    engine::Ref<engine::SpriteRenderer> tailBodyRenderer;
    engine::Ref<engine::Transform> headTransform;
    engine::Vector2 unscaledHeadSize{0.3f, 0.3f};
    float minTailRatio = 0.1f;
    float length = 0.0f;

    void SetSize(engine::Vector2 newSize) override;
    void SetRotation(const Behaviour& behaviour, engine::Vector3 v3Rotation) override;
    // Rotation about z toward the direction, or to the angle.
    void SetDirection(engine::Vector3 direction);
    void SetDirection(float zRotation);
};
