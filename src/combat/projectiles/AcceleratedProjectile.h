#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Rigidbody2D;
}

// Ramps its speed from startSpeed to endSpeed over lerpDuration; after launch `direction`
// holds the velocity. Subclasses replace the start.
class AcceleratedProjectile : public engine::Component {
public:
    float startSpeed = 1.0f;
    float endSpeed = 2.0f;
    float lerpDuration = 1.0f;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Vector2 direction;

    void Launch(engine::Vector2 launchDirection);
    bool isRamping() const { return ramping_; }

    void Start() override;
    void FixedUpdate() override;

protected:
    virtual void OnStart();

private:
    engine::Routine IERamp();
    float t_ = 0.0f;
    bool ramping_ = false;
    engine::RoutineHandle ramp_;
};
