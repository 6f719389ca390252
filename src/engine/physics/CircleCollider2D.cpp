/*
 * Places a circle as one world point plus a radius, so it stays round under uneven scale.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    GeometryChanged();
}

detail::PhysicsShape CircleCollider2D::WorldShape(const Matrix4x4& m) const {
    detail::PhysicsShape s;
    s.count = 1;
    const Vector2 o = offset();
    s.points[0] = m.MultiplyPoint({o.x, o.y, 0}).xy();
    // Column lengths ignore rotation: scales 2 and 3 with radius 0.5 give 1.5.
    const float sx = std::hypot(m.m[0][0], m.m[1][0]);
    const float sy = std::hypot(m.m[0][1], m.m[1][1]);
    s.radius = std::fabs(radius_) * std::max(sx, sy);
    return s;
}

}  // namespace engine
