/*
 * Flies a shot whose speed changes over time. A routine rewrites the velocity at the end of each
 * frame, and the physics step copies it to the body.
 */
#include "combat/projectiles/AcceleratedProjectile.h"

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

void AcceleratedProjectile::Start() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
    OnStart();
}

void AcceleratedProjectile::OnStart() {
    Launch({1.0f, 0.0f});
}

void AcceleratedProjectile::Launch(engine::Vector2 launchDirection) {
    direction = launchDirection;
    t_ = 0.0f;
    // Both routines would advance the same t_, so an older ramp has to stop before a relaunch.
    if (ramp_.running()) StopRoutine(ramp_);
    ramping_ = true;
    ramp_ = StartRoutine(IERamp());
}

engine::Routine AcceleratedProjectile::IERamp() {
    while (true) {
        co_await engine::WaitForEndOfFrame();
        if (lerpDuration > 0.0f)
            t_ += engine::Time::deltaTime() / lerpDuration;
        else
            t_ = 1.0f;
        const float k = t_ < 0.0f ? 0.0f : (t_ > 1.0f ? 1.0f : t_);
        // Halfway from 1 to 2 the speed is 1.5.
        direction = direction.normalized() * (startSpeed + (endSpeed - startSpeed) * k);
        if (t_ >= 1.0f) break;
    }
    ramping_ = false;
}

void AcceleratedProjectile::FixedUpdate() {
    if (rb) rb->SetVelocity(direction);
}
