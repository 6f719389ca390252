/*
 * Ties a collider's lifetime and setters to the PhysicsWorld, and answers bounds and point queries
 * from a shape built afresh from the transform, so they need no physics step. Setters store the
 * value first and notify the world only while registered_ is set. IsTouching instead asks the
 * world.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/internal/PhysicsWorld.h"

namespace engine {

namespace {
std::uint32_t g_nextSerial = 0;
}

Collider2D::Collider2D() : Component(EngineRole::Collider2D), serial_(++g_nextSerial) {}

// Copies only the settings; the world state keeps its defaults, so a clone starts unregistered,
// with its own serial.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other, EngineRole::Collider2D),
      offset_(other.offset_),
      isTrigger_(other.isTrigger_),
      serial_(++g_nextSerial) {}

Collider2D::~Collider2D() {
    if (registered_) PhysicsWorld::Get().RemoveCollider(this, false);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().AddCollider(this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Get().RemoveCollider(this);
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    GeometryChanged();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    if (registered_) PhysicsWorld::Get().TriggerChanged(this);
}

void Collider2D::GeometryChanged() {
    if (registered_) PhysicsWorld::Get().GeometryChanged(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // While the collider waits for its fixture, attached_ is not relied on and the body is
    // searched for instead.
    if (registered_ && pendingIndex_ < 0) return attached_;
    return gameObject() ? PhysicsWorld::FindAttachedBody(this) : nullptr;
}

Bounds Collider2D::bounds() const {
    if (!isActiveAndEnabled()) return Bounds();
    const Transform* t = transform();
    detail::PhysicsShape s = WorldShape(t->localToWorldMatrix());
    Vector2 lo = s.points[0], hi = s.points[0];
    for (int i = 1; i < s.count; ++i) {
        lo = Vector2::Min(lo, s.points[i]);
        hi = Vector2::Max(hi, s.points[i]);
    }
    const float z = t->position().z;
    Bounds b;
    // A circle's lo and hi are the same point, so the radius alone gives it extent. The box is
    // flat in z.
    b.SetMinMax({lo.x - s.radius, lo.y - s.radius, z}, {hi.x + s.radius, hi.y + s.radius, z});
    return b;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    if (!isActiveAndEnabled()) return false;
    detail::PhysicsShape s = WorldShape(transform()->localToWorldMatrix());
    constexpr float kEdge = 1e-5f;
    if (s.count == 1) {
        const float r = s.radius + kEdge;
        return (point - s.points[0]).sqrMagnitude() <= r * r;
    }
    for (int i = 0; i < s.count; ++i) {
        Vector2 a = s.points[i], b = s.points[(i + 1) % s.count];
        Vector2 e = b - a, d = point - a;
        const float len = e.magnitude();
        if (len <= 0.0f) continue;
        // The cross product over the edge length is the signed distance from the edge, positive on
        // the inner, left side. For the edge (0,0) to (2,0), the point (1,-0.5) gives -1 / 2 =
        // -0.5 and is rejected.
        if ((e.x * d.y - e.y * d.x) / len < -kEdge) return false;
    }
    return true;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return PhysicsWorld::Get().IsTouching(this, other);
}

}  // namespace engine
