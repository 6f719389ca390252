#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A circle of `radius` centred on `offset` in the object's local space; the radius scales with
// the larger of the absolute lossy x and y scales.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;

    float radius() const { return radius_; }
    // A negative radius counts as its absolute value.
    void SetRadius(float radius);

protected:
    detail::PhysicsShape WorldShape(const Matrix4x4& localToWorld) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
