#pragma once
#include <array>
#include <span>

#include "engine/util/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

// One point of a contact as one side sees it. The naming follows the engine convention the game
// was written against: `collider` is the incoming (other) collider, `otherCollider` the one whose
// object receives the message. `normal` points from the incoming collider towards the receiver.
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    float separation = 0;  // negative when overlapping
    float normalImpulse = 0;
    float tangentImpulse = 0;
    Vector2 relativeVelocity;  // incoming body's velocity minus the receiver's
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
};

// What OnCollisionEnter2D / Stay2D / Exit2D receive. Valid only during the call: copy what you
// keep. Same naming as ContactPoint2D (`collider`, `rigidbody`, `gameObject`, `transform` are the
// incoming side; `otherCollider`, `otherRigidbody` the receiver's). An exit has no contacts.
class Collision2D {
public:
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector2 relativeVelocity;
    int contactCount = 0;
    std::array<ContactPoint2D, 2> contacts{};  // the first contactCount are set

    // The i-th contact; an empty record for an index out of range.
    const ContactPoint2D& GetContact(int index) const {
        static const ContactPoint2D none{};
        if (index < 0 || index >= contactCount) return none;
        return contacts[static_cast<std::size_t>(index)];
    }
    std::span<const ContactPoint2D> activeContacts() const {
        return {contacts.data(), static_cast<std::size_t>(contactCount)};
    }
};

}  // namespace engine
