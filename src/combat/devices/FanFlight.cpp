/*
 * Two stateless helpers: one mirrors a transform by the sign of its horizontal speed, the other
 * runs down its caller's timer.
 */
#include "combat/devices/FanFlight.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"

namespace fan_flight {

void Face(engine::Transform* transform, const engine::Rigidbody2D* rb, engine::Vector2 launchDirection) {
    float vx = rb ? rb->velocity().x : 0.0f;
    // Purely vertical flight lands here too; if the launch x is also 0, the scale stays
    // unmirrored.
    if (vx == 0.0f) vx = launchDirection.x;
    transform->SetLocalScale(vx < 0.0f ? engine::Vector3(-1, 1, 1) : engine::Vector3(1, 1, 1));
}

bool Spend(float& timer) {
    timer -= engine::Time::deltaTime();
    return timer <= 0.0f;
}

}  // namespace fan_flight
