#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Rigidbody2D;
}

// Turns toward targetPosition by at most rotationSpeed degrees a second. Subclasses set the
// target and replace the start.
class HomingProjectile : public engine::Component {
public:
    engine::Vector2 targetPosition;
    engine::Vector2 direction;
    float currentAngle = 0.0f;    // degrees
    float rotationSpeed = 30.0f;  // degrees per second
    float speed = 1.0f;
    engine::Ref<engine::Rigidbody2D> rb;

    void Launch(engine::Vector2 initialDirection);
    void RotateToTarget();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

protected:
    virtual void OnStart();
};
