#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A box of `size` centred on `offset` in the object's local space (it turns with the object).
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 size() const { return size_; }
    // Negative parts count as their absolute values.
    void SetSize(Vector2 size);

protected:
    detail::PhysicsShape WorldShape(const Matrix4x4& localToWorld) const override;

private:
    Vector2 size_{1, 1};
};

}  // namespace engine
