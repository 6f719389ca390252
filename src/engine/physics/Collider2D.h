#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/ColliderLinks.h"
#include "engine/util/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
struct Matrix4x4;

namespace detail {
// A convex shape: 1 point (circle, or a point when the radius is 0) or 4 points (a box,
// counter-clockwise), plus a radius.
struct PhysicsShape {
    int count = 0;
    Vector2 points[4];
    float radius = 0;
};
}  // namespace detail

// Base of the 2D colliders. A collider takes part in physics while it is enabled and its object
// active. It is attached to the nearest enabled Rigidbody2D on its object or its parents; without
// one it is static (it can still be moved by its transform). Messages (OnCollision*2D,
// OnTrigger*2D) go to the collider's object and, when different, the attached body's object.
//
// Geometry follows the transform: the offset and size are in the object's local space, so a
// negative x scale mirrors the offset and sizes scale with the absolute lossy scale.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 offset);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body it moves with; null when static (no enabled Rigidbody2D above it).
    Rigidbody2D* attachedRigidbody() const;
    // World axis-aligned bounds of the shape as the transform places it now; empty (zero centre
    // and size) while the collider is disabled or its object inactive.
    Bounds bounds() const;
    // Whether the shape contains the point (edges included); false while disabled.
    bool OverlapPoint(Vector2 point) const;
    // Whether the last physics step found this collider touching (or, for triggers, overlapping)
    // the other one.
    bool IsTouching(const Collider2D* other) const;

    // Kept final: the physics world relies on them.
    void OnEnable() final;
    void OnDisable() final;

    // Creation order, used to order query results.
    std::uint32_t creationIndex() const { return serial_; }

protected:
    Collider2D();
    Collider2D(const Collider2D& other);

    // The shape in world space for a local-to-world matrix.
    virtual detail::PhysicsShape WorldShape(const Matrix4x4& localToWorld) const = 0;
    // Subclass setters call this after changing the geometry.
    void GeometryChanged();

private:
    friend class PhysicsWorld;

    Vector2 offset_;
    bool isTrigger_ = false;
    std::uint32_t serial_;

    // Physics world state (not copied); what a step reads first.
    bool registered_ = false;
    bool geometryDirty_ = false;
    int host_ = -1;  // without a Rigidbody2D: the world's shared static body it is on
    int layer_ = 0;
    std::uint32_t boxSlot_ = 0;        // while tracked (see proxy_): where the world packs its box
    b2Body* body_ = nullptr;           // its Rigidbody2D's body, or a shared static one (host_)
    detail::PhysicsShape localShape_;  // exact shape in the body's frame
    b2Fixture* fixture_ = nullptr;     // solid colliders only: the world finds trigger pairs itself
    Rigidbody2D* attached_ = nullptr;
    Transform* tracked_ = nullptr;  // its object's Transform, read again when the hierarchy changes
    // The components its messages go to, the body they were gathered for, and the component
    // stamps they were gathered at (of all objects, of its object, of the body's object).
    std::uint64_t receiversChecked_ = 0;
    const Rigidbody2D* receiversFor_ = nullptr;
    detail::PooledVector<Component*> receivers_;
    int receiversInUse_ = 0;          // deliveries walking receivers_
    std::uint8_t receiversStay_ = 0;  // the stay messages any of them overrides
    const GameObject* receiversBodyObject_ = nullptr;
    std::uint64_t receiversStamp_ = 0;
    std::uint64_t receiversBodyStamp_ = 0;
    int index_ = -1;
    int nestedIndex_ = -1;        // in the world's list of colliders whose object has a parent
    int pendingIndex_ = -1;       // waiting for its fixture, built at the next sync
    int proxy_ = -1;              // on a moving (dynamic or kinematic) body: in the world's tree of movers
    int moverIndex_ = -1;         // moving: in the world's list of movers
    bool staticTracked_ = false;  // static: in the world's grid of static boxes
    ColliderGrid::Place gridPlace_;
    float fatBox_[4] = {0, 0, 0, 0};  // moving: the box its candidates were found with
    detail::ColliderLinks pairLinks_;
    detail::ColliderLinks candidateLinks_;
};

}  // namespace engine
