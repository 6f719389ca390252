#pragma once
#include "engine/util/Math.h"

namespace engine {
class Rigidbody2D;
class Transform;
}  // namespace engine

// What both puppeteer fans share: the facing of their flight and the count of their life.
namespace fan_flight {

// Mirrored while flying left. Before its first physics step the body is still: the launch
// direction tells the flight then.
void Face(engine::Transform* transform, const engine::Rigidbody2D* rb, engine::Vector2 launchDirection);
// The life left, less this frame's time; true once it is spent.
bool Spend(float& timer);

}  // namespace fan_flight
