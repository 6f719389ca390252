#pragma once
#include "engine/core/Component.h"
#include "engine/util/Math.h"

// Fake gravity for the bouncing visual of a dropped coin: the object's local height is the
// height off the floor, moved per physics step (not per second) by activeForce.
class FakeForce : public engine::Component {
public:
    engine::Vector2 initialForce;
    float drag = 0.5f;
    float bouncyness = 0.0f;
    float weight = 1.0f;
    engine::Vector2 activeForce;  // velocity per physics step

    void AddForce(engine::Vector2 force);

    void Start() override;
    void FixedUpdate() override;
    // One physics step of the fall (what FixedUpdate runs while time runs).
    void Step(float fixedDeltaTime);
};
