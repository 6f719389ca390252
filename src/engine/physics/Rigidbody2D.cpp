/*
 * Keeps a body's settings in plain fields and mirrors them into a Box2D body while one exists, so
 * they can be set before enabling or after disabling. Enabling and disabling register the
 * component with PhysicsWorld. Setters write the field first and forward it when body_ is
 * non-null; velocity and pose getters prefer the live body. Callers use degrees, while stored
 * angles and Box2D use radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/internal/PhysicsWorld.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V(b2Vec2 v) {
    return {v.x, v.y};
}

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D() : Component(EngineRole::Rigidbody2D) {}

// Velocities are read through the getters, so copying a live body takes its current Box2D motion
// and not the older fields. The angular getter returns degrees, hence the conversion back.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other, EngineRole::Rigidbody2D),
      bodyType_(other.bodyType_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      gravityScale_(other.gravityScale_),
      freezeRotation_(other.freezeRotation_),
      simulated_(other.simulated_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity() * Mathf::Deg2Rad) {}

Rigidbody2D::~Rigidbody2D() {
    if (body_) PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().AddBody(this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == bodyType_) return;
    bodyType_ = type;
    // Clearing the fields means that a later switch back to Dynamic starts from rest.
    if (type == RigidbodyType2D::Static) {
        velocity_ = {};
        angularVelocity_ = 0;
    }
    if (!body_) return;
    // Box2D recomputes mass from the fixtures when the type changes, so ApplyMass has to come
    // after SetType.
    body_->SetType(ToBox2D(type));
    PhysicsWorld::Get().ApplyMass(this);
    PhysicsWorld::Get().BodyTypeChanged(this);
}

Vector2 Rigidbody2D::velocity() const {
    if (bodyType_ == RigidbodyType2D::Static) return {};
    return body_ ? V(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (bodyType_ == RigidbodyType2D::Static) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(B(v));
}

float Rigidbody2D::angularVelocity() const {
    if (bodyType_ == RigidbodyType2D::Static) return 0.0f;
    // Both sources are in radians per second: a stored 3.14 reads as about 180.
    return (body_ ? body_->GetAngularVelocity() : angularVelocity_) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (bodyType_ == RigidbodyType2D::Static) return;
    angularVelocity_ = degreesPerSecond * Mathf::Deg2Rad;
    if (body_) body_->SetAngularVelocity(angularVelocity_);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
    // The negated test also catches NaN, which `mass <= 0` would let through.
    if (!(mass > 0.0f)) {
        Log::Warning("Rigidbody2D on '" + name() + "': mass must be above 0; using 0.0001");
        mass = 0.0001f;
    }
    mass_ = mass;
    PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_) return;
    // Changing this flag makes Box2D reset its mass data, so the mass is applied again afterwards.
    body_->SetFixedRotation(freeze);
    PhysicsWorld::Get().ApplyMass(this);
}

void Rigidbody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (!body_) return;
    body_->SetEnabled(simulated);
}

Vector2 Rigidbody2D::position() const {
    if (body_) return V(body_->GetPosition());
    return transform() ? Vector2(transform()->position()) : Vector2{};
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform* t = transform();
    if (!t) return;
    // Keeps the transform's z, since a 2D position carries none. Without a body this write is the
    // whole move.
    t->SetPosition({p.x, p.y, t->position().z});
    if (!body_) return;
    PhysicsWorld::Get().SetBodyTransform(this, B(p), body_->GetAngle());
    // Records the pose as already exchanged, matching what the transform and body now hold.
    syncedPosition_ = p;
}

float Rigidbody2D::rotation() const {
    if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
    if (!transform()) return 0.0f;
    Quaternion q = transform()->rotation();
    // A pure z turn has q.z = sin(half angle) and q.w = cos(half angle). At 90 degrees both are
    // about 0.707, atan2 gives 45, and doubling restores 90.
    return 2.0f * std::atan2(q.z, q.w) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    if (!t) return;
    t->SetRotation(Quaternion::ZRotation(degrees));
    if (!body_) return;
    PhysicsWorld::Get().SetBodyTransform(this, body_->GetPosition(), degrees * Mathf::Deg2Rad);
    syncedAngle_ = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::MovePosition(Vector2 p) {
    // Both flags are tested before either is set, so a MovePosition and a MoveRotation pending
    // together share one queue entry. A repeated call only replaces the target.
    if (body_ && !hasMovePosition_ && !hasMoveRotation_) PhysicsWorld::Get().QueueMove(this);
    hasMovePosition_ = true;
    movePosition_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (body_ && !hasMovePosition_ && !hasMoveRotation_) PhysicsWorld::Get().QueueMove(this);
    hasMoveRotation_ = true;
    moveRotation_ = degrees * Mathf::Deg2Rad;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // An impulse changes velocity at once by impulse / mass, so 2 on a mass of 1 adds 2 units per
    // second; a force acts over the next step. The `true` wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(B(force), true);
    else
        body_->ApplyForceToCenter(B(force), true);
}

int Rigidbody2D::attachedColliderCount() const {
    return body_ ? PhysicsWorld::Get().AttachedColliderCount(this) : 0;
}

}  // namespace engine
