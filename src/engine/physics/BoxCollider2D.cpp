/*
 * Builds a box's world corners from its size and the inherited offset; the setter stores the new
 * size before reporting the change.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    size_ = size;
    GeometryChanged();
}

detail::PhysicsShape BoxCollider2D::WorldShape(const Matrix4x4& m) const {
    const float hx = std::fabs(size_.x) * 0.5f, hy = std::fabs(size_.y) * 0.5f;
    const Vector2 o = offset();
    const Vector3 local[4] = {
        {o.x - hx, o.y - hy, 0}, {o.x + hx, o.y - hy, 0}, {o.x + hx, o.y + hy, 0}, {o.x - hx, o.y + hy, 0}};
    detail::PhysicsShape s;
    s.count = 4;
    // A mirrored matrix turns the corners clockwise; keep them counter-clockwise.
    const bool mirrored = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] < 0.0f;
    // Mirrored, corners 0, 1, 2, 3 go to slots 0, 3, 2, 1: the winding reverses, which the edge
    // test in OverlapPoint relies on.
    for (int i = 0; i < 4; ++i) s.points[mirrored ? (4 - i) % 4 : i] = m.MultiplyPoint(local[i]).xy();
    return s;
}

}  // namespace engine
