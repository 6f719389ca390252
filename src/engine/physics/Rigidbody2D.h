#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"
#include "engine/util/Math.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };
enum class ForceMode2D : std::uint8_t { Force, Impulse };

// A 2D body. While enabled on an active object it is simulated at each physics step (after the
// FixedUpdate pass); colliders on its object and its children (up to the next body) move with it.
//
// Transform and body stay in sync both ways: a transform write by game code moves the body before
// the next step or query; after each step the body writes its transform (position x and y, and z
// rotation unless frozen).
//
// Defaults suit a top-down game: gravityScale 0, mass 1, drag 0, angularDrag 0.05.
// Angles are in degrees, angular velocity in degrees per second.
class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    Rigidbody2D(const Rigidbody2D& other);  // settings and velocities, not the body
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    // A static body ignores velocities (they read as zero).
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Values at or below 0 become 0.0001 (logged).
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Not simulated: the body and its colliders leave the world (no contacts, no queries).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // The body's pose (the transform's while the body is not in the world). Setting it moves the
    // body and the transform at once (a teleport).
    Vector2 position() const;
    void SetPosition(Vector2 position);
    float rotation() const;
    void SetRotation(float degrees);

    // Moves the body to the point during the next step (a kinematic-style move: the body sweeps
    // there, pushing dynamic bodies; its own velocity is kept for the steps after).
    void MovePosition(Vector2 position);
    void MoveRotation(float degrees);

    // Dynamic bodies only; ignored while the body is not in the world.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    int attachedColliderCount() const;

    // Kept final: the physics world relies on them.
    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float gravityScale_ = 0.0f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    Vector2 velocity_;           // while there is no body
    float angularVelocity_ = 0;  // radians per second, while there is no body

    // Physics world state (not copied).
    b2Body* body_ = nullptr;
    detail::PooledVector<Collider2D*> colliders_;  // attached to body_, in the order they were attached
    Transform* tracked_ = nullptr;  // its object's Transform, read again when the hierarchy changes
    int index_ = -1;
    int nestedIndex_ = -1;    // in the world's list of bodies whose object has a parent
    Vector2 syncedPosition_;  // last pose exchanged with the transform
    float syncedAngle_ = 0;   // radians
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector2 movePosition_;
    float moveRotation_ = 0;  // radians
    Vector2 savedVelocity_;
    float savedAngularVelocity_ = 0;
};

}  // namespace engine
