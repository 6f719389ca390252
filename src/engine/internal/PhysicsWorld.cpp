#include "engine/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/internal/World.h"
#include "engine/physics/LayerMask.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Gaps at or below this count as touching in queries, casts and trigger tests (well under Box2D's
// contact skin, so exact geometry decides).
constexpr float kTouch = 5e-5f;
// Broad-phase reach of an infinite cast.
constexpr float kMaxCastReach = 1e6f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDefaultFriction = 0.4f;

b2Vec2 B(Vector2 v) {
    return {v.x, v.y};
}
Vector2 V(b2Vec2 v) {
    return {v.x, v.y};
}

// The z angle in radians (the game turns about z only).
float AngleOf(const Transform* t) {
    Quaternion q = t->rotation();
    return 2.0f * std::atan2(q.z, q.w);
}

// The newest stamp on the transform's chain of parents.
std::uint64_t ChainVersion(const Transform* t) {
    std::uint64_t v = 0;
    for (; t; t = t->parent()) v = std::max(v, t->version());
    return v;
}

Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

bool SameShape(const detail::PhysicsShape& a, const detail::PhysicsShape& b) {
    if (a.count != b.count || std::fabs(a.radius - b.radius) > 1e-6f) return false;
    for (int i = 0; i < a.count; ++i)
        if (std::fabs(a.points[i].x - b.points[i].x) > 1e-6f ||
            std::fabs(a.points[i].y - b.points[i].y) > 1e-6f)
            return false;
    return true;
}

// A box fixture from four counter-clockwise corners. Boxes thinner than Box2D's slop are widened
// for the simulation only; queries use the exact corners.
void MakePolygon(b2PolygonShape& ps, const detail::PhysicsShape& s) {
    b2Vec2 v[4];
    for (int i = 0; i < 4; ++i) v[i] = B(s.points[i]);
    b2Vec2 e0 = v[1] - v[0];
    b2Vec2 e1 = v[3] - v[0];
    float w = e0.Length(), h = e1.Length();
    b2Vec2 centre = 0.25f * (v[0] + v[1] + v[2] + v[3]);
    if (w >= b2_linearSlop && h >= b2_linearSlop) {
        ps.m_count = 4;
        for (int i = 0; i < 4; ++i) {
            ps.m_vertices[i] = v[i];
            b2Vec2 n = b2Cross(v[(i + 1) % 4] - v[i], 1.0f);
            n.Normalize();
            ps.m_normals[i] = n;
        }
        ps.m_centroid = centre;
        ps.m_radius = b2_polygonRadius;
        return;
    }
    float angle =
        w > 1e-9f ? std::atan2(e0.y, e0.x) : (h > 1e-9f ? std::atan2(e1.y, e1.x) - b2_pi * 0.5f : 0.0f);
    ps.SetAsBox(std::max(w * 0.5f, b2_linearSlop), std::max(h * 0.5f, b2_linearSlop), centre, angle);
}

template <typename F>
struct QueryCallback final : b2QueryCallback {
    F& fn;
    explicit QueryCallback(F& f) : fn(f) {}
    bool ReportFixture(b2Fixture* fixture) override { return fn(fixture); }
};

template <typename F>
void QueryAABB(const b2World& world, const b2AABB& box, F&& fn) {
    QueryCallback<std::remove_reference_t<F>> cb(fn);
    world.QueryAABB(&cb, box);
}

b2AABB AabbOf(const PhysicsWorld::QueryShape& q, b2Vec2 shift) {
    b2AABB box;
    box.lowerBound = box.upperBound = q.v[0] + shift;
    for (int i = 1; i < q.count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, q.v[i] + shift);
        box.upperBound = b2Max(box.upperBound, q.v[i] + shift);
    }
    b2Vec2 r(q.radius + kTouch, q.radius + kTouch);
    box.lowerBound -= r;
    box.upperBound += r;
    return box;
}

b2Vec2 VelocityOf(const b2Body* body) {
    return body ? body->GetLinearVelocity() : b2Vec2(0, 0);
}

// Between its OnEnable and OnDisable, on an active object (an object being deactivated gets none).
bool Receives(const Component* c) {
    return c->receivesMessages() && c->gameObject()->activeInHierarchy();
}

template <typename F>
void SafeMessage(Component* c, const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        World::LogException(c, what, e.what());
    } catch (...) {
        World::LogException(c, what, "unknown exception");
    }
}

}  // namespace

// Contacts between solid colliders only (triggers are found by overlap tests after each step), and
// only between layers the matrix lets collide.
class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld& w) : world_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        if (a->IsSensor() || b->IsSensor()) return false;
        return world_.LayersCollide(ColliderOf(a)->layer_, ColliderOf(b)->layer_);
    }

private:
    const PhysicsWorld& world_;
};

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* world = new PhysicsWorld();  // never destroyed: components may outlive main
    return *world;
}

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<Filter>(*this)) {
    ResetWorld();
    Engine::RegisterSystem(this, {FramePhase::Physics});
}

void PhysicsWorld::ResetWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    world_->SetContactFilter(filter_.get());
    // Stays go out every step while touching; bodies are driven every frame anyway.
    world_->SetAllowSleeping(false);
    // Discrete collision, the engine default for 2D bodies: movers here are slow next to the sizes.
    world_->SetContinuousPhysics(false);
    for (auto& row : matrix_) row = 0xffffffffu;
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    lastSync_ = Transform::globalVersion();
    lastHierarchy_ = Transform::hierarchyVersion();
    dirty_ = false;
}

void PhysicsWorld::OnReset() {
    // Objects were destroyed first, so nothing should be registered; forget stragglers safely.
    for (Collider2D* c : colliders_) {
        c->registered_ = false;
        c->index_ = -1;
        c->body_ = nullptr;
        c->fixture_ = nullptr;
        c->ownsBody_ = false;
        c->attached_ = nullptr;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->index_ = -1;
    }
    colliders_.clear();
    bodies_.clear();
    pairs_.clear();
    events_.clear();
    found_.clear();
    dispatching_ = false;
    busy_ = false;
    receiverDepth_ = 0;
    ResetWorld();
    LayerMask::ResetForTests();
}

void PhysicsWorld::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Physics) Simulate(Time::fixedDeltaTime());
}

// --- Settings ---------------------------------------------------------------------------------

Vector2 PhysicsWorld::gravity() const {
    return V(world_->GetGravity());
}

void PhysicsWorld::SetGravity(Vector2 g) {
    world_->SetGravity(B(g));
}

void PhysicsWorld::SetLayerCollides(int a, int b, bool collide) {
    auto set = [collide](std::uint32_t& row, int bit) {
        if (collide)
            row |= 1u << bit;
        else
            row &= ~(1u << bit);
    };
    set(matrix_[a], b);
    set(matrix_[b], a);
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::SetLayerCollisionMask(int layer, std::uint32_t mask) {
    for (int other = 0; other < kLayers; ++other) SetLayerCollides(layer, other, ((mask >> other) & 1u) != 0);
}

// --- Registration -----------------------------------------------------------------------------

int PhysicsWorld::ValidLayer(const Collider2D* c) {
    int layer = c->gameObject()->layer();
    if (layer >= 0 && layer < kLayers) return layer;
    Log::Error("Collider2D on '" + c->name() + "' has layer " + std::to_string(layer) +
               ", outside 0..31; it acts as layer 0 (Default)");
    return 0;
}

std::uint64_t PhysicsWorld::Key(const Collider2D* a, const Collider2D* b) {
    std::uint64_t lo = std::min(a->serial_, b->serial_), hi = std::max(a->serial_, b->serial_);
    return lo << 32 | hi;
}

Rigidbody2D* PhysicsWorld::FindAttachedBody(const Collider2D* c) {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (Component* comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp); rb && rb->body_) return rb;
    return nullptr;
}

int PhysicsWorld::AttachedColliderCount(const Rigidbody2D* rb) const {
    return static_cast<int>(std::count_if(colliders_.begin(), colliders_.end(),
                                          [rb](const Collider2D* c) { return c->attached_ == rb; }));
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    Transform* t = rb->transform();
    b2BodyDef def;
    switch (rb->bodyType_) {
        case RigidbodyType2D::Dynamic:
            def.type = b2_dynamicBody;
            break;
        case RigidbodyType2D::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case RigidbodyType2D::Static:
            def.type = b2_staticBody;
            break;
    }
    def.position = B(t->position());
    def.angle = AngleOf(t);
    def.linearVelocity = B(rb->velocity_);
    def.angularVelocity = rb->angularVelocity_;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.gravityScale = rb->gravityScale_;
    def.fixedRotation = rb->freezeRotation_;
    def.enabled = rb->simulated_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(rb);
    rb->body_ = world_->CreateBody(&def);
    rb->syncedPosition_ = V(def.position);
    rb->syncedAngle_ = def.angle;
    rb->index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(rb);
    ApplyMass(rb);
    // Colliders below it (up to the next body) move over to it.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        if (!c->registered_) continue;
        Rigidbody2D* want = FindAttachedBody(c);
        if (want == c->attached_ && c->fixture_) continue;
        Detach(c);
        Attach(c, want);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    rb->velocity_ = V(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity();
    std::vector<Collider2D*> moved;
    for (Collider2D* c : colliders_)
        if (c->attached_ == rb) moved.push_back(c);
    b2Body* body = rb->body_;
    rb->body_ = nullptr;  // FindAttachedBody skips it from here on
    for (Collider2D* c : moved) Detach(c);
    world_->DestroyBody(body);
    Rigidbody2D* last = bodies_.back();
    bodies_[static_cast<std::size_t>(rb->index_)] = last;
    last->index_ = rb->index_;
    bodies_.pop_back();
    rb->index_ = -1;
    rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    for (Collider2D* c : moved) Attach(c, FindAttachedBody(c));
}

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    c->layer_ = ValidLayer(c);
    c->geometryDirty_ = false;
    Attach(c, FindAttachedBody(c));
}

void PhysicsWorld::Attach(Collider2D* c, Rigidbody2D* rb) {
    if (rb && rb->body_) {
        c->body_ = rb->body_;
        c->ownsBody_ = false;
        c->attached_ = rb;
    } else {
        Transform* t = c->transform();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B(t->position());
        def.angle = AngleOf(t);
        c->body_ = world_->CreateBody(&def);
        c->ownsBody_ = true;
        c->attached_ = nullptr;
    }
    c->localShape_ = LocalShape(c, c->body_->GetTransform());
    c->fixture_ = CreateFixture(c);
    if (c->attached_) ApplyMass(c->attached_);
}

void PhysicsWorld::Detach(Collider2D* c) {
    if (c->fixture_ && c->body_) c->body_->DestroyFixture(c->fixture_);
    if (c->ownsBody_ && c->body_) world_->DestroyBody(c->body_);
    Rigidbody2D* rb = c->attached_;
    c->fixture_ = nullptr;
    c->body_ = nullptr;
    c->ownsBody_ = false;
    c->attached_ = nullptr;
    if (rb) ApplyMass(rb);
}

b2Fixture* PhysicsWorld::CreateFixture(Collider2D* c) {
    b2FixtureDef def;
    def.density = 1.0f;  // spreads the mass; the body's mass is set from Rigidbody2D.mass
    def.friction = kDefaultFriction;
    def.restitution = 0.0f;
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    const detail::PhysicsShape& s = c->localShape_;
    if (s.count == 1) {
        b2CircleShape circle;
        circle.m_p = B(s.points[0]);
        circle.m_radius = std::max(s.radius, b2_linearSlop);
        def.shape = &circle;
        return c->body_->CreateFixture(&def);
    }
    b2PolygonShape poly;
    MakePolygon(poly, s);
    def.shape = &poly;
    return c->body_->CreateFixture(&def);
}

detail::PhysicsShape PhysicsWorld::LocalShape(const Collider2D* c, const b2Transform& bodyXf) const {
    detail::PhysicsShape s = c->WorldShape(c->transform()->localToWorldMatrix());
    for (int i = 0; i < s.count; ++i) s.points[i] = V(b2MulT(bodyXf, B(s.points[i])));
    return s;
}

void PhysicsWorld::RemoveCollider(Collider2D* c, bool sendExits) {
    if (!c->registered_) return;
    // Capture the bodies for the exits before the collider leaves its body.
    std::vector<PairEvent> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& p = it->second;
        if (p.a != c && p.b != c) {
            ++it;
            continue;
        }
        if (p.sides)
            exits.push_back({EventKind::Exit, p.trigger, false, p.sides, it->first, p.id, p.a, p.b,
                             p.a->attached_, p.b->attached_, -1});
        it = pairs_.erase(it);
    }
    std::sort(exits.begin(), exits.end(),
              [](const PairEvent& x, const PairEvent& y) { return x.key < y.key; });
    // Events of a dispatch in progress: exits still owed go out now, the rest are dropped.
    std::vector<PairEvent> queued;
    if (dispatching_)
        for (PairEvent& e : events_) {
            if (e.done || (e.a != c && e.b != c)) continue;
            e.done = true;
            if (e.kind == EventKind::Exit) queued.push_back(e);
        }

    Detach(c);
    Collider2D* last = colliders_.back();
    colliders_[static_cast<std::size_t>(c->index_)] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
    c->index_ = -1;
    c->registered_ = false;

    if (!sendExits) return;
    for (const PairEvent& e : queued) Deliver(e);
    for (const PairEvent& e : exits) Deliver(e);
}

void PhysicsWorld::GeometryChanged(Collider2D* c) {
    if (!c->registered_) return;
    c->geometryDirty_ = true;
    dirty_ = true;
}

void PhysicsWorld::TriggerChanged(Collider2D* c) {
    if (!c->fixture_) return;
    c->fixture_->SetSensor(c->isTrigger_);
    c->fixture_->Refilter();
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    if (md.mass > 0.0f) {
        md.I *= rb->mass_ / md.mass;  // inertia about the origin scales with density
    } else {
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = rb->mass_;
    body->SetMassData(&md);
}

// --- Sync ------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    const std::uint64_t version = Transform::globalVersion();
    const std::uint64_t hierarchy = Transform::hierarchyVersion();
    if (!dirty_ && version == lastSync_ && hierarchy == lastHierarchy_) return;
    const bool hierarchyChanged = hierarchy != lastHierarchy_;
    for (Rigidbody2D* rb : bodies_)
        if (ChainVersion(rb->transform()) > lastSync_) PushBody(rb);
    // Re-attaching (Detach + Attach) keeps colliders_ as it is, so this loop is safe.
    for (Collider2D* c : colliders_)
        if (c->geometryDirty_ || ChainVersion(c->transform()) > lastSync_)
            UpdateCollider(c, hierarchyChanged);
    lastSync_ = version;
    lastHierarchy_ = hierarchy;
    dirty_ = false;
}

void PhysicsWorld::PushBody(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    b2Vec2 p = B(t->position());
    float a = AngleOf(t);
    b2Body* body = rb->body_;
    if (p != body->GetPosition() || a != body->GetAngle()) body->SetTransform(p, a);
    rb->syncedPosition_ = V(p);
    rb->syncedAngle_ = a;
}

void PhysicsWorld::UpdateCollider(Collider2D* c, bool hierarchyChanged) {
    c->geometryDirty_ = false;
    if (hierarchyChanged) {
        Rigidbody2D* want = FindAttachedBody(c);
        if (want != c->attached_) {
            Detach(c);
            c->layer_ = ValidLayer(c);
            Attach(c, want);
            return;
        }
    }
    int layer = ValidLayer(c);
    if (layer != c->layer_) {
        c->layer_ = layer;
        c->fixture_->Refilter();
    }
    if (c->ownsBody_) {
        Transform* t = c->transform();
        b2Vec2 p = B(t->position());
        float a = AngleOf(t);
        if (p != c->body_->GetPosition() || a != c->body_->GetAngle()) c->body_->SetTransform(p, a);
    }
    detail::PhysicsShape s = LocalShape(c, c->body_->GetTransform());
    if (SameShape(s, c->localShape_)) return;
    c->localShape_ = s;
    c->body_->DestroyFixture(c->fixture_);
    c->fixture_ = CreateFixture(c);
    if (c->attached_) ApplyMass(c->attached_);
}

void PhysicsWorld::WriteBack() {
    const std::uint64_t before = Transform::globalVersion();
    for (Rigidbody2D* rb : bodies_) {
        b2Body* body = rb->body_;
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Transform* t = rb->transform();
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        if (p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y) {
            float z = t->position().z;
            t->SetPosition({p.x, p.y, z});
        }
        if (a != rb->syncedAngle_) t->SetRotation(Quaternion::ZRotation(a * Mathf::Rad2Deg));
        rb->syncedPosition_ = V(p);
        rb->syncedAngle_ = a;
    }
    // A body under another body's object was carried by that write; its transform wins.
    if (Transform::globalVersion() != before)
        for (Rigidbody2D* rb : bodies_) {
            Transform* parent = rb->transform()->parent();
            if (parent && ChainVersion(parent) > before) PushBody(rb);
        }
    lastSync_ = Transform::globalVersion();
}

// --- Stepping --------------------------------------------------------------------------------

bool PhysicsWorld::Simulate(float dt) {
    if (busy_) {
        Log::Error("Physics2D.Simulate called during a physics step or its callbacks; ignored");
        return false;
    }
    if (!(dt > 0.0f)) {
        Log::Error("Physics2D.Simulate needs a step above 0; ignored");
        return false;
    }
    busy_ = true;
    SyncTransforms();
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        b2Body* body = rb->body_;
        rb->savedVelocity_ = V(body->GetLinearVelocity());
        rb->savedAngularVelocity_ = body->GetAngularVelocity();
        if (body->GetType() == b2_staticBody) {
            body->SetTransform(rb->hasMovePosition_ ? B(rb->movePosition_) : body->GetPosition(),
                               rb->hasMoveRotation_ ? rb->moveRotation_ : body->GetAngle());
            continue;
        }
        // Box2D caps a step's travel; a longer move becomes a teleport rather than falling short.
        if (rb->hasMovePosition_) {
            b2Vec2 delta = B(rb->movePosition_) - body->GetPosition();
            const bool jump = delta.Length() > 0.9f * b2_maxTranslation;
            if (jump) body->SetTransform(B(rb->movePosition_), body->GetAngle());
            body->SetLinearVelocity(jump ? b2Vec2(0, 0) : (1.0f / dt) * delta);
        }
        if (rb->hasMoveRotation_) {
            float delta = rb->moveRotation_ - body->GetAngle();
            const bool jump = std::fabs(delta) > 0.9f * b2_maxRotation;
            if (jump) body->SetTransform(body->GetPosition(), rb->moveRotation_);
            body->SetAngularVelocity(jump ? 0.0f : delta / dt);
        }
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->hasMovePosition_ && !rb->hasMoveRotation_) continue;
        if (rb->body_->GetType() == b2_staticBody) {
            rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
            continue;
        }
        if (rb->hasMovePosition_) rb->body_->SetLinearVelocity(B(rb->savedVelocity_));
        if (rb->hasMoveRotation_) rb->body_->SetAngularVelocity(rb->savedAngularVelocity_);
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
    WriteBack();
    CollectPairs();
    Dispatch();
    busy_ = false;
    return true;
}

void PhysicsWorld::CollectPairs() {
    ++stepIndex_;
    found_.clear();
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        Collider2D* ca = ColliderOf(k->GetFixtureA());
        Collider2D* cb = ColliderOf(k->GetFixtureB());
        const bool flip = ca->serial_ > cb->serial_;
        Found f{flip ? cb : ca, flip ? ca : cb, false, {}};
        b2WorldManifold wm;
        k->GetWorldManifold(&wm);
        const b2Manifold* m = k->GetManifold();
        ContactSnapshot& s = f.contact;
        s.count = m->pointCount;
        s.normal = flip ? -wm.normal : wm.normal;
        for (int i = 0; i < m->pointCount; ++i) {
            s.points[i] = wm.points[i];
            s.separations[i] = wm.separations[i];
            s.normalImpulses[i] = m->points[i].normalImpulse;
            s.tangentImpulses[i] = m->points[i].tangentImpulse;
        }
        s.velocityA = VelocityOf(f.a->body_);
        s.velocityB = VelocityOf(f.b->body_);
        found_.push_back(f);
    }
    for (Collider2D* c : colliders_)
        if (c->isTrigger_ && c->body_->IsEnabled()) FindTriggerPairs(c);

    for (std::size_t i = 0; i < found_.size(); ++i) {
        const Found& f = found_[i];
        const std::uint64_t key = Key(f.a, f.b);
        auto [it, inserted] = pairs_.try_emplace(key);
        PairState& p = it->second;
        if (!inserted && p.trigger != f.trigger) {  // a trigger flag flipped: a different contact
            if (p.sides)
                events_.push_back({EventKind::Exit, p.trigger, false, p.sides, key, p.id, p.a, p.b,
                                   p.a->attached_, p.b->attached_, -1});
            inserted = true;
        }
        if (inserted) {
            p.id = ++nextPairId_;
            p.a = f.a;
            p.b = f.b;
            p.trigger = f.trigger;
            p.sides = 0;
        }
        p.seenStep = stepIndex_;
        events_.push_back({p.sides ? EventKind::Stay : EventKind::Enter, f.trigger, false, 0, key, p.id, f.a,
                           f.b, f.a->attached_, f.b->attached_, f.trigger ? -1 : static_cast<int>(i)});
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& p = it->second;
        if (p.seenStep == stepIndex_) {
            ++it;
            continue;
        }
        if (p.sides)
            events_.push_back({EventKind::Exit, p.trigger, false, p.sides, it->first, p.id, p.a, p.b,
                               p.a->attached_, p.b->attached_, -1});
        it = pairs_.erase(it);
    }
    // Exits first, then by pair (creation order of the two colliders).
    std::sort(events_.begin(), events_.end(), [](const PairEvent& x, const PairEvent& y) {
        const bool xe = x.kind == EventKind::Exit, ye = y.kind == EventKind::Exit;
        if (xe != ye) return xe;
        if (x.key != y.key) return x.key < y.key;
        return x.kind < y.kind;
    });
}

// Trigger overlaps: any pair with a trigger, on two different bodies, not both static, on layers
// that collide, whose exact shapes overlap.
void PhysicsWorld::FindTriggerPairs(Collider2D* t) {
    candidates_.clear();
    QueryAABB(*world_, t->fixture_->GetAABB(0), [this](b2Fixture* f) {
        candidates_.push_back(ColliderOf(f));
        return true;
    });
    b2Vec2 verts[4];
    for (int i = 0; i < t->localShape_.count; ++i) verts[i] = B(t->localShape_.points[i]);
    b2DistanceProxy proxy;
    proxy.Set(verts, t->localShape_.count, t->localShape_.radius);
    const bool tStatic = t->body_->GetType() == b2_staticBody;
    for (Collider2D* o : candidates_) {
        if (o == t || o->body_ == t->body_) continue;
        if (o->isTrigger_ && o->serial_ < t->serial_) continue;  // found from o's side
        if (tStatic && o->body_->GetType() == b2_staticBody) continue;
        if (!LayersCollide(t->layer_, o->layer_)) continue;
        if (Gap(proxy, t->body_->GetTransform(), o) > kTouch) continue;
        const bool flip = t->serial_ > o->serial_;
        found_.push_back({flip ? o : t, flip ? t : o, true, {}});
    }
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b || !a->registered_ || !b->registered_) return false;
    return pairs_.count(Key(a, b)) != 0;
}

void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (events_[i].done) continue;
        events_[i].done = true;
        const PairEvent e = events_[i];
        Deliver(e);
    }
    events_.clear();
    dispatching_ = false;
}

// Both sides, the lower creation index first. Enter and stay stop as soon as the pair is gone (a
// callback disabled or destroyed one side, which sent the exit); an exit goes only to the sides
// that got the enter. Destroyed components are skipped; memory is only released at the end of
// the frame, so the pointers stay valid throughout.
void PhysicsWorld::Deliver(const PairEvent& e) {
    if (static_cast<std::size_t>(receiverDepth_) >= receivers_.size()) receivers_.emplace_back();
    std::vector<Component*>& list = receivers_[static_cast<std::size_t>(receiverDepth_)];
    ++receiverDepth_;
    for (int side = 0; side < 2; ++side) {
        const auto bit = static_cast<std::uint8_t>(1u << side);
        if (e.kind == EventKind::Exit) {
            if (!(e.sides & bit)) continue;
        } else {
            auto it = pairs_.find(e.key);
            if (it == pairs_.end() || it->second.id != e.id) break;
            it->second.sides |= bit;
        }
        Collider2D* self = side == 0 ? e.a : e.b;
        Collider2D* other = side == 0 ? e.b : e.a;
        Rigidbody2D* selfRb = side == 0 ? e.rbA : e.rbB;
        Rigidbody2D* otherRb = side == 0 ? e.rbB : e.rbA;
        if (!self->alive()) continue;
        GameObject* go = self->gameObject();
        list.assign(go->components().begin(), go->components().end());
        if (selfRb && selfRb->alive() && selfRb->gameObject() != go)
            list.insert(list.end(), selfRb->gameObject()->components().begin(),
                        selfRb->gameObject()->components().end());

        if (e.trigger) {
            for (Component* c : list) {
                if (!Receives(c)) continue;
                switch (e.kind) {
                    case EventKind::Enter:
                        SafeMessage(c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
                        break;
                    case EventKind::Stay:
                        SafeMessage(c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); });
                        break;
                    case EventKind::Exit:
                        SafeMessage(c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
                        break;
                }
            }
            continue;
        }

        Collision2D col;
        col.collider = other;
        col.otherCollider = self;
        col.rigidbody = otherRb;
        col.otherRigidbody = selfRb;
        col.gameObject = other->gameObject();
        col.transform = other->transform();
        static const ContactSnapshot kNone{};
        const ContactSnapshot& s = e.found >= 0 ? found_[static_cast<std::size_t>(e.found)].contact : kNone;
        const b2Vec2 vSelf = side == 0 ? s.velocityA : s.velocityB;
        const b2Vec2 vOther = side == 0 ? s.velocityB : s.velocityA;
        col.relativeVelocity = V(vOther - vSelf);
        col.contactCount = s.count;
        const b2Vec2 n = side == 0 ? -s.normal : s.normal;  // from the other side towards this one
        for (int i = 0; i < col.contactCount; ++i) {
            ContactPoint2D& p = col.contacts[static_cast<std::size_t>(i)];
            p.point = V(s.points[i]);
            p.normal = V(n);
            p.separation = s.separations[i];
            p.normalImpulse = s.normalImpulses[i];
            p.tangentImpulse = s.tangentImpulses[i];
            p.relativeVelocity = col.relativeVelocity;
            p.collider = other;
            p.otherCollider = self;
            p.rigidbody = otherRb;
            p.otherRigidbody = selfRb;
        }
        for (Component* c : list) {
            if (!Receives(c)) continue;
            switch (e.kind) {
                case EventKind::Enter:
                    SafeMessage(c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(col); });
                    break;
                case EventKind::Stay:
                    SafeMessage(c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(col); });
                    break;
                case EventKind::Exit:
                    SafeMessage(c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(col); });
                    break;
            }
        }
    }
    --receiverDepth_;
}

// --- Queries ---------------------------------------------------------------------------------

PhysicsWorld::QueryShape PhysicsWorld::PointShape(Vector2 p) {
    QueryShape q;
    q.count = 1;
    q.v[0] = B(p);
    return q;
}

PhysicsWorld::QueryShape PhysicsWorld::CircleShape(Vector2 p, float radius) {
    QueryShape q = PointShape(p);
    q.radius = std::fabs(radius);
    return q;
}

PhysicsWorld::QueryShape PhysicsWorld::BoxShape(Vector2 centre, Vector2 size, float angleDegrees) {
    QueryShape q;
    q.count = 4;
    const float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    const b2Rot rot(angleDegrees * Mathf::Deg2Rad);
    const b2Vec2 c = B(centre);
    const b2Vec2 corners[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    for (int i = 0; i < 4; ++i) q.v[i] = c + b2Mul(rot, corners[i]);
    return q;
}

// The gap between a shape (at xf) and a collider's exact shape; <= 0 when they overlap.
float PhysicsWorld::Gap(const b2DistanceProxy& shape, const b2Transform& xf, const Collider2D* c) const {
    b2Vec2 verts[4];
    for (int i = 0; i < c->localShape_.count; ++i) verts[i] = B(c->localShape_.points[i]);
    b2DistanceInput in;
    in.proxyA = shape;
    in.proxyB.Set(verts, c->localShape_.count, c->localShape_.radius);
    in.transformA = xf;
    in.transformB = c->body_->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance - shape.m_radius - c->localShape_.radius;
}

void PhysicsWorld::Overlap(const QueryShape& shape, int layerMask, std::vector<Collider2D*>& out) {
    SyncTransforms();
    out.clear();
    b2DistanceProxy proxy;
    proxy.Set(shape.v, shape.count, shape.radius);
    const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
    const auto mask = static_cast<std::uint32_t>(layerMask);
    const bool hitTriggers = queriesHitTriggers;
    QueryAABB(*world_, AabbOf(shape, b2Vec2(0, 0)), [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (((mask >> c->layer_) & 1u) == 0 || (c->isTrigger_ && !hitTriggers)) return true;
        if (Gap(proxy, identity, c) <= kTouch) out.push_back(c);
        return true;
    });
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial_ < b->serial_; });
}

// Conservative advancement with Box2D's distance routine: the gap between two convex shapes is
// convex in the distance travelled, so stepping by gap / closing speed never passes the first
// touch. (b2ShapeCast keeps Box2D's contact skin, which would stop casts short of the surface.)
bool PhysicsWorld::Sweep(const b2DistanceProxy& caster, b2Vec2 origin, b2Vec2 u, float maxDistance,
                         const Collider2D* c, float& distance, b2Vec2& point, b2Vec2& normal,
                         bool& startedInside) const {
    b2Vec2 verts[4];
    for (int i = 0; i < c->localShape_.count; ++i) verts[i] = B(c->localShape_.points[i]);
    b2DistanceInput in;
    in.proxyA.Set(verts, c->localShape_.count, c->localShape_.radius);
    in.proxyB = caster;
    in.transformA = c->body_->GetTransform();
    in.useRadii = false;
    const float rTarget = c->localShape_.radius, rCaster = caster.m_radius;
    float s = 0.0f;
    b2Vec2 n(0, 0);
    for (int iter = 0; iter < 48; ++iter) {
        in.transformB.Set(s * u, 0.0f);
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        const float gap = out.distance - rTarget - rCaster;
        // The witness direction is noisy once the cores nearly touch; keep the last clean one.
        if (out.distance > 1e-3f || iter == 0) {
            b2Vec2 d = out.pointB - out.pointA;
            if (d.Normalize() > 0.0f) n = d;
        }
        if (gap <= kTouch) {
            distance = s;
            startedInside = iter == 0;
            if (startedInside) {
                point = origin;
                normal = -u;
            } else {
                point = out.pointA + rTarget * n;
                normal = n;
            }
            return true;
        }
        const float closing = -b2Dot(n, u);
        if (closing <= 1e-6f) return false;
        s += gap / closing;
        if (s > maxDistance) return false;
    }
    return false;
}

void PhysicsWorld::Cast(const QueryShape& shape, Vector2 direction, float distance, int layerMask,
                        std::vector<RaycastHit2D>& out) {
    SyncTransforms();
    out.clear();
    float len = direction.magnitude();
    b2Vec2 u = len > 1e-9f ? (1.0f / len) * B(direction) : b2Vec2(0, 0);
    float maxDistance = distance > 0.0f ? distance : 0.0f;  // NaN and negatives: 0
    if (len <= 1e-9f) maxDistance = 0.0f;
    const bool infinite = std::isinf(maxDistance);
    const float reach = std::min(maxDistance, kMaxCastReach);

    // Cast from the origin: the proxy is centred there and moved by the sweep.
    const b2Vec2 origin =
        shape.count == 1 ? shape.v[0] : 0.25f * (shape.v[0] + shape.v[1] + shape.v[2] + shape.v[3]);
    b2DistanceProxy proxy;
    proxy.Set(shape.v, shape.count, shape.radius);
    b2AABB box = AabbOf(shape, b2Vec2(0, 0));
    box.Combine(AabbOf(shape, reach * u));

    const auto mask = static_cast<std::uint32_t>(layerMask);
    const bool hitTriggers = queriesHitTriggers, startInside = queriesStartInColliders;
    QueryAABB(*world_, box, [&](b2Fixture* f) {
        Collider2D* c = ColliderOf(f);
        if (((mask >> c->layer_) & 1u) == 0 || (c->isTrigger_ && !hitTriggers)) return true;
        float s = 0;
        b2Vec2 point, normal;
        bool inside = false;
        if (!Sweep(proxy, origin, u, reach, c, s, point, normal, inside)) return true;
        if (inside && !startInside) return true;
        RaycastHit2D hit;
        hit.collider = c;
        hit.rigidbody = c->attached_;
        hit.transform = c->transform();
        hit.point = V(point);
        hit.normal = V(normal);
        hit.centroid = V(origin + s * u);
        hit.distance = s;
        hit.fraction = infinite || maxDistance <= 0.0f ? 0.0f : s / maxDistance;
        out.push_back(hit);
        return true;
    });
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationIndex() < b.collider->creationIndex();
    });
}

}  // namespace engine
