#include "engine/internal/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <span>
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
// Farther apart than the exact gap test can round to kTouch (its error grows with the coordinates;
// this leaves room for thousands of units).
constexpr float kClearlyApart = kTouch + 1e-3f;
// Broad-phase reach of an infinite cast.
constexpr float kMaxCastReach = 1e6f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kDefaultFriction = 0.4f;
// A mover's fat box: this much round its shape, and this many steps of its travel
// ahead (at most kFatReach on each axis), so that it looks up its candidates again only every
// few dozen steps; a refit costs far more than testing a few more candidates each step.
constexpr float kFatMargin = 0.2f;
constexpr float kFatLookahead = 64.0f;
constexpr float kFatReach = 8.0f;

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

// Marks, in its user data, the body of a Rigidbody2D that died in a destroy pass still under way.
const char kDoomedMark = 0;
const std::uintptr_t kDoomed = reinterpret_cast<std::uintptr_t>(&kDoomedMark);

// Null for the static body a collider without a Rigidbody2D has of its own.
Rigidbody2D* RigidbodyOf(b2Body* b) {
    return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
}

bool Contains(const float box[4], const b2AABB& inner) {
    return box[0] <= inner.lowerBound.x && box[1] <= inner.lowerBound.y && inner.upperBound.x <= box[2] &&
           inner.upperBound.y <= box[3];
}

template <typename F>
struct TreeQuery {
    const b2DynamicTree& tree;
    F& fn;
    bool QueryCallback(int32 proxy) {
        fn(static_cast<Collider2D*>(tree.GetUserData(proxy)), proxy);
        return true;
    }
};

template <typename F>
void QueryTree(const b2DynamicTree& tree, const b2AABB& box, F&& fn) {
    TreeQuery<std::remove_reference_t<F>> q{tree, fn};
    tree.Query(&q, box);
}

bool SameShape(const detail::PhysicsShape& a, const detail::PhysicsShape& b, float tolerance) {
    if (a.count != b.count || std::fabs(a.radius - b.radius) > tolerance) return false;
    for (int i = 0; i < a.count; ++i)
        if (std::fabs(a.points[i].x - b.points[i].x) > tolerance ||
            std::fabs(a.points[i].y - b.points[i].y) > tolerance)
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

// The shape the simulation uses for a collider's exact one: a circle no smaller than Box2D's slop,
// or a box as MakePolygon builds it.
struct SimulatedShape {
    b2CircleShape circle;
    b2PolygonShape poly;
    const b2Shape* Of(const detail::PhysicsShape& s) {
        if (s.count != 1) {
            MakePolygon(poly, s);
            return &poly;
        }
        circle.m_p = B(s.points[0]);
        circle.m_radius = std::max(s.radius, b2_linearSlop);
        return &circle;
    }
};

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

// The three messages of a contact or a trigger, by event kind (exit, enter, stay).
template <typename Arg>
struct MessageSet {
    void (Component::*calls[3])(Arg);
    const char* names[3];
};
constexpr MessageSet<Collider2D*> kTriggerMessages{
    {&Component::OnTriggerExit2D, &Component::OnTriggerEnter2D, &Component::OnTriggerStay2D},
    {"OnTriggerExit2D", "OnTriggerEnter2D", "OnTriggerStay2D"}};
constexpr MessageSet<Collision2D&> kCollisionMessages{
    {&Component::OnCollisionExit2D, &Component::OnCollisionEnter2D, &Component::OnCollisionStay2D},
    {"OnCollisionExit2D", "OnCollisionEnter2D", "OnCollisionStay2D"}};

template <typename Arg>
void Broadcast(std::span<Component* const> list, const MessageSet<Arg>& set, std::size_t kind, Arg arg) {
    void (Component::*const call)(Arg) = set.calls[kind];
    for (Component* c : list) {
        if (!Receives(c)) continue;
        SafeMessage(c, set.names[kind], [c, call, &arg] { (c->*call)(arg); });
    }
}

// Two parallelograms (boxes under any affine map; corner 0's neighbours are corners 1 and 3): the
// largest gap between their projections on their edge normals. At most 0 when they overlap, and
// otherwise no more than their distance. False for a box without area.
bool Separation(const b2Vec2 (&a)[4], const b2Vec2 (&b)[4], float& separation) {
    float best = -b2_maxFloat;
    for (const b2Vec2* box : {a, b})
        for (int corner : {1, 3}) {
            const b2Vec2 e = box[corner] - box[0];
            const float length = e.Length();
            if (length <= 1e-6f) return false;
            const b2Vec2 n(-e.y / length, e.x / length);
            float loA = b2_maxFloat, hiA = -b2_maxFloat, loB = b2_maxFloat, hiB = -b2_maxFloat;
            for (int i = 0; i < 4; ++i) {
                const float pa = b2Dot(n, a[i]), pb = b2Dot(n, b[i]);
                loA = std::min(loA, pa), hiA = std::max(hiA, pa);
                loB = std::min(loB, pb), hiB = std::max(hiB, pb);
            }
            best = std::max(best, std::max(loB - hiA, loA - hiB));
        }
    separation = best;
    return true;
}

// The rectangle's world x and y ranges when it is axis-aligned (corners in order, edges exactly
// level) on a transform that does not turn: then its world corners are those ranges moved.
template <typename Point>
[[gnu::always_inline]] inline bool UprightBox(const Point (&p)[4], const b2Transform& xf, float (&box)[4]) {
    if (xf.q.s != 0.0f || xf.q.c != 1.0f) return false;
    const bool levelFirst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
    const bool plumbFirst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
    if (!levelFirst && !plumbFirst) return false;
    const float x0 = p[0].x + xf.p.x, x1 = p[2].x + xf.p.x;
    const float y0 = p[0].y + xf.p.y, y1 = p[2].y + xf.p.y;
    // As Separation: an edge without length leaves the answer to the exact test.
    if (std::fabs(x1 - x0) <= 1e-6f || std::fabs(y1 - y0) <= 1e-6f) return false;
    box[0] = std::min(x0, x1), box[1] = std::min(y0, y1), box[2] = std::max(x0, x1),
    box[3] = std::max(y0, y1);
    return true;
}

// Separation's answer for two upright boxes: their axes are x and y, so the ranges give it bit
// for bit.
inline float UprightSeparation(const float (&a)[4], const float (&b)[4]) {
    return std::max(std::max(b[0] - a[2], a[0] - b[2]), std::max(b[1] - a[3], a[1] - b[3]));
}

}  // namespace

// Contacts only between layers the matrix lets collide (only solid colliders have fixtures). A
// fixture carries its collider's layer as its group (this filter replaces the one that reads
// groups), so new pairs are filtered without reading the colliders.
class PhysicsWorld::Filter final : public b2ContactFilter {
public:
    explicit Filter(const PhysicsWorld& w) : world_(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world_.LayersCollide(a->GetFilterData().groupIndex, b->GetFilterData().groupIndex);
    }

private:
    const PhysicsWorld& world_;
};

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld* world = new PhysicsWorld();  // never destroyed: components may outlive main
    return *world;
}

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<Filter>(*this)),
      pairs_(&Collider2D::pairLinks_),
      candidates_(&Collider2D::candidateLinks_) {
    ResetWorld();
    Engine::RegisterSystem(this, {FramePhase::Physics});
    World::Get().AddDestroyPassEndHook([] { Get().EndDestroyPass(); });
}

void PhysicsWorld::NewB2World(b2Vec2 gravity) {
    world_.reset();  // first, so the old world's blocks are free before the new one takes any
    world_ = std::make_unique<b2World>(gravity);
    world_->SetContactFilter(filter_.get());
    // Stays go out every step while touching; bodies are driven every frame anyway.
    world_->SetAllowSleeping(false);
    // Discrete collision, the engine default for 2D bodies: movers here are slow next to the sizes.
    world_->SetContinuousPhysics(false);
    hosts_.clear();
    openHosts_.clear();
    doomedFixtures_.clear();
    doomedBodies_.clear();
}

void PhysicsWorld::ResetWorld() {
    NewB2World(b2Vec2(0.0f, -9.81f));
    moverTree_ = std::make_unique<b2DynamicTree>();
    deadProxies_.clear();
    statics_.Clear();
    movers_.clear();
    boxes_.clear();
    freeBoxes_.clear();
    for (auto& row : matrix_) row = 0xffffffffu;
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    lastSync_ = Transform::globalVersion();
    lastHierarchy_ = Transform::hierarchyVersion();
    dirty_ = false;
}

void PhysicsWorld::OnReset() {
    // Objects were destroyed first, so nothing should be registered; forget stragglers safely.
    pairs_.Clear();
    candidates_.Clear();
    for (Collider2D* c : colliders_) {
        c->registered_ = false;
        c->index_ = -1;
        c->pendingIndex_ = -1;
        c->body_ = nullptr;
        c->fixture_ = nullptr;
        c->host_ = -1;
        c->attached_ = nullptr;
        c->proxy_ = -1;
        c->moverIndex_ = -1;
        c->staticTracked_ = false;
        c->gridPlace_ = {};
        c->nestedIndex_ = -1;
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->index_ = -1;
        rb->nestedIndex_ = -1;
    }
    colliders_.clear();
    colliderTransforms_.clear();
    pending_.clear();
    bodies_.clear();
    bodyTransforms_.clear();
    moves_.clear();
    nestedBodies_.clear();
    nestedColliders_.clear();
    events_.clear();
    order_.clear();
    found_.clear();
    dispatching_ = false;
    busy_ = false;
    receiverDepth_ = 0;
    retiredReceivers_.clear();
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
            if (comp->engineRole() == Component::EngineRole::Rigidbody2D)
                if (auto* rb = static_cast<Rigidbody2D*>(comp); rb->body_) return rb;
    return nullptr;
}

int PhysicsWorld::AttachedColliderCount(const Rigidbody2D* rb) {
    BuildPending();
    return static_cast<int>(rb->colliders_.size());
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
    rb->tracked_ = t;
    t->Watch();
    bodies_.push_back(rb);
    bodyTransforms_.push_back(t);
    if (rb->hasMovePosition_ || rb->hasMoveRotation_) moves_.push_back(rb);
    if (t->parent()) AddNested(nestedBodies_, rb);
    ApplyMass(rb);
    // Colliders below it (up to the next body) move over to it; those not built yet find it then.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        if (!c->registered_ || c->pendingIndex_ >= 0) continue;
        Rigidbody2D* want = FindAttachedBody(c);
        if (want == c->attached_ && c->body_) continue;
        Detach(c);
        Attach(c, want);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (!rb->body_) return;
    rb->velocity_ = V(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity();
    // All of them leave it: taken at once, so that each detach has nothing to search.
    detail::PooledVector<Collider2D*> moved;
    moved.swap(rb->colliders_);
    b2Body* body = rb->body_;
    rb->body_ = nullptr;  // FindAttachedBody skips it from here on
    rb->transform()->Unwatch();
    const bool doomed = World::Get().InDestroyPass() && rb->dying();
    if (doomed) {
        // Colliders dying with it stay where they are, attached to nothing, until their own
        // OnDisable; the body goes at the pass's end.
        std::erase_if(moved, [](Collider2D* c) {
            if (!c->dying()) return false;
            c->attached_ = nullptr;
            return true;
        });
        body->GetUserData().pointer = kDoomed;
        doomedBodies_.push_back(body);
    }
    for (Collider2D* c : moved) Detach(c);
    if (!doomed) world_->DestroyBody(body);
    Rigidbody2D* last = bodies_.back();
    bodies_[static_cast<std::size_t>(rb->index_)] = last;
    bodyTransforms_[static_cast<std::size_t>(rb->index_)] = last->tracked_;
    last->index_ = rb->index_;
    bodies_.pop_back();
    bodyTransforms_.pop_back();
    DropNested(nestedBodies_, rb);
    rb->index_ = -1;
    if (rb->hasMovePosition_ || rb->hasMoveRotation_) std::erase(moves_, rb);
    rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    for (Collider2D* c : moved) Attach(c, FindAttachedBody(c));
}

// The fixture is built at the next sync, so the setters that usually follow AddComponent (size,
// offset, trigger flag, a body added after it) shape it before it exists.
void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    c->index_ = static_cast<int>(colliders_.size());
    c->tracked_ = c->transform();
    c->tracked_->Watch();
    colliders_.push_back(c);
    colliderTransforms_.push_back(c->tracked_);
    if (c->tracked_->parent()) AddNested(nestedColliders_, c);
    c->geometryDirty_ = false;
    c->pendingIndex_ = static_cast<int>(pending_.size());
    pending_.push_back(c);
}

void PhysicsWorld::BuildPending() {
    if (pending_.empty()) return;
    std::vector<Collider2D*> built;
    built.swap(pending_);
    for (Collider2D* c : built) c->pendingIndex_ = -1;
    for (Collider2D* c : built) {
        c->layer_ = ValidLayer(c);
        Attach(c, FindAttachedBody(c));
    }
}

void PhysicsWorld::Attach(Collider2D* c, Rigidbody2D* rb) {
    if (rb && rb->body_) {
        c->body_ = rb->body_;
        c->attached_ = rb;
        rb->colliders_.push_back(c);
    } else {
        c->host_ = TakeHost();
        c->body_ = hosts_[static_cast<std::size_t>(c->host_)].body;
        c->attached_ = nullptr;
    }
    c->localShape_ = LocalShape(c, c->body_->GetTransform());
    c->fixture_ = c->isTrigger_ ? nullptr : CreateFixture(c);
    SyncProxy(c);
    if (c->attached_) ApplyMass(c->attached_);
}

// Static colliders without a body share Box2D's static bodies, a few dozen fixtures each: a body
// of each would cost the step three passes over them all, while a fixture leaves its body in
// time linear in the body's fixtures.
int PhysicsWorld::TakeHost() {
    if (openHosts_.empty()) {
        b2BodyDef def;
        def.type = b2_staticBody;
        openHosts_.push_back(static_cast<int>(hosts_.size()));
        hosts_.push_back({world_->CreateBody(&def), 0});
    }
    const int h = openHosts_.back();
    if (++hosts_[static_cast<std::size_t>(h)].count == kHostFixtures) openHosts_.pop_back();
    return h;
}

void PhysicsWorld::LeaveHost(Collider2D* c) {
    if (hosts_[static_cast<std::size_t>(c->host_)].count-- == kHostFixtures) openHosts_.push_back(c->host_);
    c->host_ = -1;
}

bool PhysicsWorld::Deferred(const Collider2D* c) const {
    return World::Get().InDestroyPass() && c->dying() && (!c->attached_ || c->attached_->dying());
}

void PhysicsWorld::Detach(Collider2D* c, bool leaving) {
    const bool deferred = leaving && Deferred(c);
    DropProxy(c, leaving && World::Get().InDestroyPass());
    if (c->fixture_ && c->body_) {
        if (deferred) {
            c->fixture_->GetUserData().pointer = 0;  // queries skip it from here on
            doomedFixtures_.push_back({c->body_, c->fixture_});
        } else {
            c->body_->DestroyFixture(c->fixture_);
        }
    }
    if (c->host_ >= 0) LeaveHost(c);
    Rigidbody2D* rb = c->attached_;
    c->fixture_ = nullptr;
    c->body_ = nullptr;
    c->attached_ = nullptr;
    if (rb) {
        std::erase(rb->colliders_, c);
        if (!deferred) ApplyMass(rb);  // a dying body's mass no longer matters
    }
}

void PhysicsWorld::SettleDoomed() {
    for (const DoomedFixture& d : doomedFixtures_)
        if (d.body->GetUserData().pointer != kDoomed) d.body->DestroyFixture(d.fixture);
    doomedFixtures_.clear();
    for (DeadProxy& d : deadProxies_) {
        candidates_.EraseAllOf(d.collider, [](const ColliderPairs<Candidate>::Pair&) {});
        freeBoxes_.push_back(d.slot);
        if (d.proxy >= 0)
            moverTree_->DestroyProxy(d.proxy);
        else
            statics_.Remove(d.collider, d.place);
    }
    deadProxies_.clear();
}

// A step from inside a destroy pass (a callback's Simulate): what left goes now, and the colliders
// still on a doomed body go on a host as the body goes, so the step meets them as static ones.
void PhysicsWorld::StepInsidePass() {
    SettleDoomed();
    std::vector<Collider2D*> stranded;
    for (Collider2D* c : colliders_)
        if (c->body_ && !c->attached_ && c->host_ < 0) stranded.push_back(c);
    for (Collider2D* c : stranded) {
        DropProxy(c);
        c->fixture_ = nullptr;  // freed with its body
        c->body_ = nullptr;
    }
    for (b2Body* b : doomedBodies_) world_->DestroyBody(b);
    doomedBodies_.clear();
    for (Collider2D* c : stranded) Attach(c, FindAttachedBody(c));
}

void PhysicsWorld::EndDestroyPass() {
    if (doomedFixtures_.empty() && doomedBodies_.empty() && deadProxies_.empty()) return;
    if (colliders_.empty() && bodies_.empty() && !busy_) {
        // Every body left is a host or doomed, every tracked box a dead one: the world and the
        // trigger broad phase go with all of them at once, without a removal for each.
        NewB2World(world_->GetGravity());
        moverTree_ = std::make_unique<b2DynamicTree>();
        statics_.Clear();
        candidates_.Clear();
        boxes_.clear();
        freeBoxes_.clear();
        deadProxies_.clear();
        return;
    }
    SettleDoomed();
    for (b2Body* b : doomedBodies_) world_->DestroyBody(b);
    doomedBodies_.clear();
}

b2Fixture* PhysicsWorld::CreateFixture(Collider2D* c) {
    b2FixtureDef def;
    def.density = 1.0f;  // spreads the mass; the body's mass is set from Rigidbody2D.mass
    def.friction = kDefaultFriction;
    def.restitution = 0.0f;
    def.filter.groupIndex = static_cast<int16>(c->layer_);
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
    SimulatedShape shape;
    def.shape = shape.Of(c->localShape_);
    return c->body_->CreateFixture(&def);
}

detail::PhysicsShape PhysicsWorld::LocalShape(const Collider2D* c, const b2Transform& bodyXf) const {
    detail::PhysicsShape s = c->WorldShape(c->transform()->localToWorldMatrix());
    for (int i = 0; i < s.count; ++i) s.points[i] = V(b2MulT(bodyXf, B(s.points[i])));
    return s;
}

void PhysicsWorld::RemoveCollider(Collider2D* c, bool sendExits) {
    if (!c->registered_) return;
    // A scene's colliders leave in the order they came, so the swaps below take from the end of the
    // lists the ones that leave last: ask for those a few leaves ahead.
    constexpr std::size_t kAheadLast = 4;
    if (colliders_.size() > kAheadLast)
        __builtin_prefetch(&colliders_[colliders_.size() - kAheadLast]->index_, 1);
    if (movers_.size() > kAheadLast)
        __builtin_prefetch(&movers_[movers_.size() - kAheadLast]->moverIndex_, 1);
    if (c->pendingIndex_ >= 0) {
        Collider2D* moved = pending_.back();
        pending_[static_cast<std::size_t>(c->pendingIndex_)] = moved;
        moved->pendingIndex_ = c->pendingIndex_;
        pending_.pop_back();
        c->pendingIndex_ = -1;
    }
    // Capture the bodies for the exits before the collider leaves its body. The list's room is
    // kept between calls; a call from inside an exit's callback finds none and makes its own.
    std::vector<PairEvent> exits;
    exits.swap(spareExits_);
    pairs_.EraseAllOf(c, [&](const ColliderPairs<PairState>::Pair& p) {
        if (p.data.sides) exits.push_back(ExitOf(p));
    });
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

    Detach(c, true);
    c->transform()->Unwatch();
    DropNested(nestedColliders_, c);
    Collider2D* last = colliders_.back();
    colliders_[static_cast<std::size_t>(c->index_)] = last;
    colliderTransforms_[static_cast<std::size_t>(c->index_)] = last->tracked_;
    last->index_ = c->index_;
    colliders_.pop_back();
    colliderTransforms_.pop_back();
    c->index_ = -1;
    c->registered_ = false;

    if (sendExits) {
        for (const PairEvent& e : queued) Deliver(e);
        for (const PairEvent& e : exits) Deliver(e);
    }
    exits.clear();
    if (exits.capacity() > spareExits_.capacity()) spareExits_.swap(exits);
}

void PhysicsWorld::GeometryChanged(Collider2D* c) {
    if (!c->registered_ || c->pendingIndex_ >= 0) return;
    c->geometryDirty_ = true;
    dirty_ = true;
}

// A trigger loses its fixture (its solid contacts end with it) and a solid one gets one; the mass
// stays as it was, as triggers count for it too.
void PhysicsWorld::TriggerChanged(Collider2D* c) {
    if (!c->body_) return;  // not built yet
    if (c->isTrigger_ && c->fixture_) {
        c->body_->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
    } else if (!c->isTrigger_ && !c->fixture_) {
        c->fixture_ = CreateFixture(c);
    }
    if (c->attached_) ApplyMass(c->attached_);
    // Candidates are kept only while one side is a trigger: look them up again.
    DropProxy(c);
    SyncProxy(c);
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D* rb) {
    if (!rb->body_) return;
    for (Collider2D* c : rb->colliders_) {
        DropProxy(c);
        SyncProxy(c);
    }
}

void PhysicsWorld::SetBodyTransform(Rigidbody2D* rb, b2Vec2 position, float angle) {
    rb->body_->SetTransform(position, angle);
    for (Collider2D* c : rb->colliders_)
        if (Tracked(c)) ProxyMoved(c, b2Vec2(0, 0));
}

// --- The trigger broad phase -----------------------------------------------------------------

// The exact shape's box, kept in the packed boxes for the candidate pass of each step.
b2AABB PhysicsWorld::TightBox(Collider2D* c) {
    const b2Transform& xf = c->body_->GetTransform();
    const detail::PhysicsShape& s = c->localShape_;
    b2AABB box;
    box.lowerBound = box.upperBound = b2Mul(xf, B(s.points[0]));
    for (int i = 1; i < s.count; ++i) {
        const b2Vec2 p = b2Mul(xf, B(s.points[i]));
        box.lowerBound = b2Min(box.lowerBound, p);
        box.upperBound = b2Max(box.upperBound, p);
    }
    const b2Vec2 r(s.radius, s.radius);
    box.lowerBound -= r;
    box.upperBound += r;
    boxes_[c->boxSlot_] = {{box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y}};
    return box;
}

bool PhysicsWorld::Tracked(const Collider2D* c) {
    return c->proxy_ >= 0 || c->staticTracked_;
}

void PhysicsWorld::SyncProxy(Collider2D* c) {
    if (!c->body_) {
        DropProxy(c);
        return;
    }
    const bool moving = c->body_->GetType() != b2_staticBody;
    if (moving ? c->proxy_ >= 0 : c->staticTracked_) return;
    DropProxy(c);
    if (freeBoxes_.empty()) {
        c->boxSlot_ = static_cast<std::uint32_t>(boxes_.size());
        boxes_.emplace_back();
    } else {
        c->boxSlot_ = freeBoxes_.back();
        freeBoxes_.pop_back();
    }
    if (moving) {
        c->moverIndex_ = static_cast<int>(movers_.size());
        movers_.push_back(c);
        Refit(c, b2Vec2(0, 0));
        return;
    }
    c->staticTracked_ = true;
    TightBox(c);
    statics_.Insert(c, boxes_[c->boxSlot_].v, c->gridPlace_);
    FindMovers(c);
}

void PhysicsWorld::DropProxy(Collider2D* c, bool deferred) {
    if (!Tracked(c)) return;
    if (!deferred) {
        candidates_.EraseAllOf(c, [](const ColliderPairs<Candidate>::Pair&) {});
        freeBoxes_.push_back(c->boxSlot_);
    }
    if (c->staticTracked_) {
        if (deferred) {
            deadProxies_.push_back({c, -1, c->boxSlot_, c->gridPlace_});
            c->gridPlace_ = {};
        } else {
            statics_.Remove(c, c->gridPlace_);
        }
        c->staticTracked_ = false;
    }
    if (c->proxy_ < 0) return;
    if (deferred)
        deadProxies_.push_back({c, c->proxy_, c->boxSlot_, {}});
    else
        moverTree_->DestroyProxy(c->proxy_);
    c->proxy_ = -1;
    Collider2D* last = movers_.back();
    movers_[static_cast<std::size_t>(c->moverIndex_)] = last;
    last->moverIndex_ = c->moverIndex_;
    movers_.pop_back();
    c->moverIndex_ = -1;
}

// A mover refits once it leaves its fat box; a static one moves in the grid and looks up the
// movers again.
void PhysicsWorld::ProxyMoved(Collider2D* c, b2Vec2 displacement) {
    if (c->proxy_ >= 0) {
        if (!Contains(c->fatBox_, TightBox(c))) Refit(c, displacement);
        return;
    }
    statics_.Remove(c, c->gridPlace_);
    TightBox(c);
    statics_.Insert(c, boxes_[c->boxSlot_].v, c->gridPlace_);
    RefreshCandidates(c, [&] { FindMovers(c); });
}

void PhysicsWorld::Refit(Collider2D* c, b2Vec2 displacement) {
    b2AABB box = TightBox(c);
    const b2Vec2 ahead =
        b2Clamp(kFatLookahead * displacement, b2Vec2(-kFatReach, -kFatReach), b2Vec2(kFatReach, kFatReach));
    box.lowerBound += b2Vec2(std::min(ahead.x, 0.0f) - kFatMargin, std::min(ahead.y, 0.0f) - kFatMargin);
    box.upperBound += b2Vec2(std::max(ahead.x, 0.0f) + kFatMargin, std::max(ahead.y, 0.0f) + kFatMargin);
    c->fatBox_[0] = box.lowerBound.x;
    c->fatBox_[1] = box.lowerBound.y;
    c->fatBox_[2] = box.upperBound.x;
    c->fatBox_[3] = box.upperBound.y;
    if (c->proxy_ < 0)
        c->proxy_ = moverTree_->CreateProxy(box, c);
    else
        moverTree_->MoveProxy(c->proxy_, box, b2Vec2(0, 0));
    RefreshCandidates(c, [&] { FindCandidates(c); });
}

// Most of a refit's candidates are found again: they stay, and only those not found go.
template <typename Find>
void PhysicsWorld::RefreshCandidates(Collider2D* c, Find&& find) {
    ++lookup_;
    find();
    candidates_.EraseOf(c, [&](const ColliderPairs<Candidate>::Pair& p) { return p.data.found == lookup_; });
}

template <typename F>
void PhysicsWorld::QueryMovers(const b2AABB& box, F&& fn) const {
    QueryTree(*moverTree_, box, [&](Collider2D* c, int32 proxy) {
        if (c->proxy_ == proxy) fn(c);  // else its collider left in a destroy pass
    });
}

// The pairs of a mover with a trigger on either side whose boxes meet its fat box: other movers
// (by their fat boxes) and statics. Every pair that can touch is kept: a mover stays inside its
// fat box, and a static one that moves looks up the movers again.
void PhysicsWorld::FindCandidates(Collider2D* c) {
    b2AABB box;
    box.lowerBound.Set(c->fatBox_[0], c->fatBox_[1]);
    box.upperBound.Set(c->fatBox_[2], c->fatBox_[3]);
    QueryMovers(box, [&](Collider2D* o) { AddCandidate(c, o); });
    statics_.Query(c->fatBox_, [&](const ColliderGrid::Entry& e) {
        if (e.collider->staticTracked_) AddCandidate(c, e.collider);
    });
}

void PhysicsWorld::FindMovers(Collider2D* s) {
    b2AABB box;
    const float* tight = boxes_[s->boxSlot_].v;
    box.lowerBound.Set(tight[0], tight[1]);
    box.upperBound.Set(tight[2], tight[3]);
    QueryMovers(box, [&](Collider2D* o) { AddCandidate(s, o); });
}

// Pairs that can never report (the same body, no trigger) are left out; a trigger flag that
// changes looks again.
void PhysicsWorld::AddCandidate(Collider2D* a, Collider2D* b) {
    if (a == b || a->body_ == b->body_ || (!a->isTrigger_ && !b->isTrigger_)) return;
    bool inserted = false;
    auto& pair = candidates_[candidates_.Insert(a, b, inserted)];
    pair.data = {pair.a->boxSlot_, pair.b->boxSlot_, lookup_};
}

template <typename F>
void PhysicsWorld::ForEachTrigger(const b2AABB& box, F&& fn) const {
    const auto visit = [&](Collider2D* c) {
        if (c->isTrigger_ && c->body_->IsEnabled()) fn(c);
    };
    QueryMovers(box, visit);
    const float b[4] = {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y};
    statics_.Query(b, [&](const ColliderGrid::Entry& e) {
        if (e.collider->staticTracked_) visit(e.collider);
    });
}

// The candidates whose boxes overlap now, on enabled bodies and layers that collide, whose
// exact shapes overlap. The boxes are packed; only the pairs whose boxes meet read their
// colliders and bodies, which lie anywhere in memory, so those are asked for some pairs ahead.
void PhysicsWorld::MeetCandidates() {
    // Without branches: about one candidate in ten meets, at random.
    const auto candidates = static_cast<std::uint32_t>(candidates_.size());
    met_.resize(candidates);
    std::uint32_t meeting = 0;
    for (std::uint32_t i = 0; i < candidates; ++i) {
        const Candidate& pair = candidates_[i].data;
        const float* boxA = boxes_[pair.boxA].v;
        const float* boxB = boxes_[pair.boxB].v;
        const bool meet = (boxA[0] <= boxB[2] + kTouch) & (boxB[0] <= boxA[2] + kTouch) &
                          (boxA[1] <= boxB[3] + kTouch) & (boxB[1] <= boxA[3] + kTouch);
        met_[meeting] = i;
        meeting += meet ? 1u : 0u;
    }
    met_.resize(meeting);
    constexpr std::size_t kCollidersAhead = 8, kBodiesAhead = 4;
    for (std::size_t k = 0, n = met_.size(); k < n; ++k) {
        if (k + kCollidersAhead < n) {
            const auto& ahead = candidates_[met_[k + kCollidersAhead]];
            __builtin_prefetch(&ahead.a->body_);
            __builtin_prefetch(&ahead.b->body_);
        }
        if (k + kBodiesAhead < n) {
            const auto& ahead = candidates_[met_[k + kBodiesAhead]];
            __builtin_prefetch(ahead.a->body_);
            __builtin_prefetch(ahead.b->body_);
        }
        const auto& pair = candidates_[met_[k]];
        Collider2D* a = pair.a;
        Collider2D* b = pair.b;
        b2Body* ba = a->body_;
        b2Body* bb = b->body_;
        if (!ba->IsEnabled() || !bb->IsEnabled() ||
            (ba->GetType() == b2_staticBody && bb->GetType() == b2_staticBody))
            continue;
        if (LayersCollide(a->layer_, b->layer_) && TriggerOverlaps(a, b)) Touch(a, b, ba, bb, true, nullptr);
    }
}

// Any pair with a trigger, on two different bodies, not both static, on layers that collide, whose
// exact shapes overlap.
bool PhysicsWorld::TriggerOverlaps(const Collider2D* a, const Collider2D* b) const {
    const detail::PhysicsShape& sa = a->localShape_;
    const detail::PhysicsShape& sb = b->localShape_;
    // Circles against circles and rectangles in closed form (most trigger tests); GJK otherwise.
    if (sa.count == 1 || sb.count == 1) {
        const Collider2D* circle = sa.count == 1 ? a : b;
        const Collider2D* other = circle == a ? b : a;
        const b2Vec2 c = b2Mul(circle->body_->GetTransform(), B(circle->localShape_.points[0]));
        const float r = circle->localShape_.radius;
        const detail::PhysicsShape& so = other->localShape_;
        const b2Transform& xf = other->body_->GetTransform();
        if (so.count == 1) {
            const b2Vec2 d = c - b2Mul(xf, B(so.points[0]));
            return d.Length() - r - so.radius <= kTouch;
        }
        if (so.count == 4 && so.radius == 0.0f) {
            const b2Vec2 p0 = B(so.points[0]), e0 = B(so.points[1]) - p0, e1 = B(so.points[3]) - p0;
            const float l0 = e0.Length(), l1 = e1.Length();
            if (l0 > 1e-6f && l1 > 1e-6f && std::fabs(b2Dot(e0, e1)) <= 1e-4f * l0 * l1) {
                // The circle's centre in the rectangle's frame, and its nearest point of the rectangle.
                const b2Vec2 local = b2MulT(xf, c) - p0;
                const float u = b2Dot(local, e0) / l0, v = b2Dot(local, e1) / l1;
                const float du = u < 0 ? -u : (u > l0 ? u - l0 : 0.0f);
                const float dv = v < 0 ? -v : (v > l1 ? v - l1 : 0.0f);
                return std::sqrt(du * du + dv * dv) - r <= kTouch;
            }
        }
    }
    // Boxes against boxes by their separating axes, unless the answer lies within the touch gap.
    if (sa.count == 4 && sb.count == 4 && sa.radius == 0.0f && sb.radius == 0.0f) {
        // Upright boxes (most of them: bodies keep their rotation fixed): the separating axes are
        // x and y, and the ranges give the same separation Separation finds, bit for bit.
        float ua[4], ub[4];
        if (UprightBox(sa.points, a->body_->GetTransform(), ua) &&
            UprightBox(sb.points, b->body_->GetTransform(), ub)) {
            const float separation = UprightSeparation(ua, ub);
            if (separation > kTouch) return false;
            if (separation <= 0.0f) return true;
        } else {
            b2Vec2 wa[4], wb[4];
            for (int i = 0; i < 4; ++i) {
                wa[i] = b2Mul(a->body_->GetTransform(), B(sa.points[i]));
                wb[i] = b2Mul(b->body_->GetTransform(), B(sb.points[i]));
            }
            float separation = 0;
            if (Separation(wa, wb, separation)) {
                if (separation > kTouch) return false;
                if (separation <= 0.0f) return true;
            }
        }
    }
    b2Vec2 verts[4];
    for (int i = 0; i < a->localShape_.count; ++i) verts[i] = B(a->localShape_.points[i]);
    b2DistanceProxy proxy;
    proxy.Set(verts, a->localShape_.count, a->localShape_.radius);
    return Gap(proxy, a->body_->GetTransform(), b) <= kTouch;
}

// The body's mass is Rigidbody2D.mass, spread over all its colliders (triggers too) by area.
void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (!body || body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    if (std::all_of(rb->colliders_.begin(), rb->colliders_.end(),
                    [](const Collider2D* c) { return c->fixture_; })) {
        body->ResetMassData();
        body->GetMassData(&md);
    } else {
        // Triggers have no fixture: add up the shapes as Box2D does for fixtures (density 1).
        md.mass = 0;
        md.center.SetZero();
        md.I = 0;
        for (const Collider2D* c : rb->colliders_) {
            b2MassData m;
            SimulatedShape shape;
            shape.Of(c->localShape_)->ComputeMass(&m, 1.0f);
            md.mass += m.mass;
            md.center += m.mass * m.center;
            md.I += m.I;
        }
        if (md.mass > 0.0f) md.center *= 1.0f / md.mass;
    }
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
    BuildPending();
    const std::uint64_t version = Transform::globalVersion();
    const std::uint64_t hierarchy = Transform::hierarchyVersion();
    if (!dirty_ && version == lastSync_ && hierarchy == lastHierarchy_) return;
    const bool hierarchyChanged = hierarchy != lastHierarchy_;
    Transform::TakeChanged(changed_);
    if (hierarchyChanged || dirty_)
        SyncAll(hierarchyChanged);
    else
        SyncChanged();
    lastSync_ = version;
    lastHierarchy_ = hierarchy;
    dirty_ = false;
}

// After a reshape or a hierarchy change: every tracked transform, by the stamps on its chain.
void PhysicsWorld::SyncAll(bool hierarchyChanged) {
    if (hierarchyChanged) {  // also stamped when an object's Transform is replaced
        // Each body's and collider's transform read again, and the lists of those with a parent.
        const auto reread = [](const auto& items, std::vector<Transform*>& transforms, auto& nested) {
            nested.clear();
            for (std::size_t i = 0; i < items.size(); ++i) {
                auto* x = items[i];
                transforms[i] = x->tracked_ = x->transform();
                x->nestedIndex_ = -1;
                if (x->tracked_->parent()) AddNested(nested, x);
            }
        };
        reread(bodies_, bodyTransforms_, nestedBodies_);
        reread(colliders_, colliderTransforms_, nestedColliders_);
    }
    // Read the transforms from the packed lists, a few ahead, and a collider itself only when it
    // moved or some collider was reshaped.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0, n = bodies_.size(); i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(bodyTransforms_[i + kAhead]);
        if (ChainVersion(bodyTransforms_[i]) > lastSync_) PushBody(bodies_[i]);
    }
    // Re-attaching (Detach + Attach) keeps colliders_ as it is, so this loop is safe.
    const bool reshaped = dirty_;
    for (std::size_t i = 0, n = colliders_.size(); i < n; ++i) {
        if (i + kAhead < n) __builtin_prefetch(colliderTransforms_[i + kAhead]);
        Collider2D* c = colliders_[i];
        if ((reshaped && c->geometryDirty_) || ChainVersion(colliderTransforms_[i]) > lastSync_)
            UpdateCollider(c, hierarchyChanged);
    }
}

// Otherwise only the transforms that logged a change, and the chains of those with a parent:
// most of a scene stands still, and reading every transform would cost more than the step's
// own work in a large one.
void PhysicsWorld::SyncChanged() {
    for (Transform* t : changed_) {
        if (t->parent()) continue;  // the chain test below covers it
        for (Component* comp : t->gameObject()->components())
            if (comp->engineRole() == Component::EngineRole::Rigidbody2D)
                if (auto* rb = static_cast<Rigidbody2D*>(comp); rb->body_ && rb->tracked_ == t) PushBody(rb);
    }
    for (Rigidbody2D* rb : nestedBodies_)
        if (ChainVersion(rb->tracked_) > lastSync_) PushBody(rb);
    for (Transform* t : changed_) {
        if (t->parent()) continue;
        for (Component* comp : t->gameObject()->components())
            if (comp->engineRole() == Component::EngineRole::Collider2D)
                if (auto* c = static_cast<Collider2D*>(comp); c->registered_ && c->tracked_ == t)
                    UpdateCollider(c, false);
    }
    for (std::size_t i = 0; i < nestedColliders_.size(); ++i)
        if (Collider2D* c = nestedColliders_[i]; ChainVersion(c->tracked_) > lastSync_)
            UpdateCollider(c, false);
}

// The lists of bodies and colliders whose object has a parent: kept as they register and
// leave, rebuilt when the hierarchy changes.
template <typename T>
void PhysicsWorld::AddNested(std::vector<T*>& list, T* x) {
    x->nestedIndex_ = static_cast<int>(list.size());
    list.push_back(x);
}

template <typename T>
void PhysicsWorld::DropNested(std::vector<T*>& list, T* x) {
    if (x->nestedIndex_ < 0) return;
    T* last = list.back();
    list[static_cast<std::size_t>(x->nestedIndex_)] = last;
    last->nestedIndex_ = x->nestedIndex_;
    list.pop_back();
    x->nestedIndex_ = -1;
}

void PhysicsWorld::PushBody(Rigidbody2D* rb) {
    Transform* t = rb->tracked_;
    b2Vec2 p = B(t->position());
    float a = AngleOf(t);
    b2Body* body = rb->body_;
    if (p != body->GetPosition() || a != body->GetAngle()) SetBodyTransform(rb, p, a);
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
        if (c->fixture_) {
            b2Filter filter = c->fixture_->GetFilterData();
            filter.groupIndex = static_cast<int16>(layer);
            c->fixture_->SetFilterData(filter);  // refilters its contacts
        }
    }
    // On a shared static body the shape is in world space: a move is a new shape, compared
    // exactly (there is no body pose whose rounding could differ).
    detail::PhysicsShape s = LocalShape(c, c->body_->GetTransform());
    if (SameShape(s, c->localShape_, c->host_ >= 0 ? 0.0f : 1e-6f)) return;
    c->localShape_ = s;
    DropProxy(c);
    if (c->fixture_) {
        c->body_->DestroyFixture(c->fixture_);
        c->fixture_ = CreateFixture(c);
    }
    SyncProxy(c);
    if (c->attached_) ApplyMass(c->attached_);
}

void PhysicsWorld::WriteBack() {
    // Poses the world already knows: kept out of the change log.
    struct Paused {
        Paused() { Transform::PauseChangeLog(true); }
        ~Paused() { Transform::PauseChangeLog(false); }
    } paused;
    const std::uint64_t before = Transform::globalVersion();
    // Each body leads to its Box2D body, transform and colliders, all elsewhere: in a large world,
    // ask for each link some bodies before the one that needs it.
    const std::size_t n = bodies_.size();
    const std::size_t ahead = n >= 256 ? n : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 8 < ahead) __builtin_prefetch(bodies_[i + 8]);
        if (i + 4 < ahead) {
            const Rigidbody2D* next = bodies_[i + 4];
            __builtin_prefetch(next->body_);
            __builtin_prefetch(next->tracked_);
            __builtin_prefetch(next->colliders_.data());
        }
        if (i + 2 < ahead)
            for (const Collider2D* c : bodies_[i + 2]->colliders_) __builtin_prefetch(&c->proxy_);
        Rigidbody2D* rb = bodies_[i];
        b2Body* body = rb->body_;
        if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Transform* t = rb->tracked_;
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        // Its colliders' boxes follow (a pose set since the last sync moved them already).
        if (p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y || a != rb->syncedAngle_) {
            const b2Vec2 travel = stepDt_ * body->GetLinearVelocity();
            for (Collider2D* c : rb->colliders_)
                if (c->proxy_ >= 0) ProxyMoved(c, travel);
        }
        if (p.x != rb->syncedPosition_.x || p.y != rb->syncedPosition_.y) {
            float z = t->position().z;
            t->SetPosition({p.x, p.y, z});
        }
        if (a != rb->syncedAngle_) t->SetRotation(Quaternion::ZRotation(a * Mathf::Rad2Deg));
        rb->syncedPosition_ = V(p);
        rb->syncedAngle_ = a;
    }
    // A body under another body's object was carried by that write; its transform wins.
    if (Transform::globalVersion() != before) {
        for (Rigidbody2D* rb : nestedBodies_)
            if (ChainVersion(rb->tracked_->parent()) > before) PushBody(rb);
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
    stepDt_ = dt;
    if (!doomedBodies_.empty() || !doomedFixtures_.empty() || !deadProxies_.empty()) StepInsidePass();
    SyncTransforms();
    for (Rigidbody2D* rb : moves_) {
        b2Body* body = rb->body_;
        rb->savedVelocity_ = V(body->GetLinearVelocity());
        rb->savedAngularVelocity_ = body->GetAngularVelocity();
        if (body->GetType() == b2_staticBody) {
            SetBodyTransform(rb, rb->hasMovePosition_ ? B(rb->movePosition_) : body->GetPosition(),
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
    // The contact list while the step has just walked it, before the write-back pushes it out of
    // the cache.
    walk_.clear();
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext())
        walk_.push_back({k, k->GetFixtureA(), k->GetFixtureB(), k->IsTouching() && k->IsEnabled()});
    for (Rigidbody2D* rb : moves_) {
        if (rb->body_->GetType() != b2_staticBody) {
            if (rb->hasMovePosition_) rb->body_->SetLinearVelocity(B(rb->savedVelocity_));
            if (rb->hasMoveRotation_) rb->body_->SetAngularVelocity(rb->savedAngularVelocity_);
        }
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
    }
    moves_.clear();  // moves made from the callbacks wait for the next step
    WriteBack();
    CollectPairs();
    Dispatch();
    busy_ = false;
    return true;
}

void PhysicsWorld::CollectPairs() {
    ++stepIndex_;
    found_.clear();
    // Each contact leads to two fixtures, their colliders, bodies and shapes and the pair's slot,
    // all elsewhere: work through the step's contacts (walked into an array after the step),
    // fetching what each needs some entries ahead.
    constexpr std::size_t kFixturesAhead = 24, kCollidersAhead = 12, kPairAhead = 4;
    // A small world stays in the cache, where fetching ahead only adds work.
    constexpr std::size_t kFetchFrom = 256;
    const std::size_t n = walk_.size();
    const std::size_t ahead = n >= kFetchFrom ? n : 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i + kFixturesAhead < ahead) {
            __builtin_prefetch(walk_[i + kFixturesAhead].fa);
            __builtin_prefetch(walk_[i + kFixturesAhead].fb);
        }
        if (i + kCollidersAhead < ahead) {
            const WalkEntry& w = walk_[i + kCollidersAhead];
            if (w.touching) {
                Collider2D* ca = ColliderOf(w.fa);
                Collider2D* cb = ColliderOf(w.fb);
                __builtin_prefetch(&ca->layer_);
                __builtin_prefetch(&cb->layer_);
                __builtin_prefetch(w.fa->GetBody());
                __builtin_prefetch(w.fb->GetBody());
                __builtin_prefetch(w.contact->GetManifold());
                __builtin_prefetch(pairs_.SlotOf(ca, cb));
            }
        }
        if (i + kPairAhead < ahead) {
            const WalkEntry& w = walk_[i + kPairAhead];
            if (w.touching)
                if (const std::uint32_t pair = pairs_.Find(ColliderOf(w.fa), ColliderOf(w.fb));
                    pair != ColliderPairs<PairState>::kNone)
                    __builtin_prefetch(&pairs_[pair]);
        }
        const WalkEntry& w = walk_[i];
        if (w.touching)
            Touch(ColliderOf(w.fa), ColliderOf(w.fb), w.fa->GetBody(), w.fb->GetBody(), false, w.contact);
    }
    MeetCandidates();

    for (std::uint32_t i = 0; i < pairs_.size();) {
        auto& p = pairs_[i];
        const PairState& st = p.data;
        if (st.seenStep == stepIndex_) {
            ++i;
            continue;
        }
        if (st.sides) events_.push_back(ExitOf(p));
        pairs_.Erase(i);  // the last pair moved into i
    }
    // Exits first, then by pair (creation order of the two colliders). A pair has at most one
    // exit and one enter or stay in a step, so within each group the keys are distinct.
    order_.clear();
    orderScratch_.clear();
    for (std::uint32_t i = 0; i < events_.size(); ++i) {
        const PairEvent& e = events_[i];
        (e.kind == EventKind::Exit ? order_ : orderScratch_).push_back({e.key, i});
    }
    const std::size_t exits = order_.size();
    order_.insert(order_.end(), orderScratch_.begin(), orderScratch_.end());
    SortByKey(order_.begin(), order_.begin() + static_cast<std::ptrdiff_t>(exits));
    SortByKey(order_.begin() + static_cast<std::ptrdiff_t>(exits), order_.end());
}

// Least significant byte first, skipping the bytes all keys share (the high bytes of the
// creation indices mostly): a few linear passes where a comparison sort would take n log n.
void PhysicsWorld::SortByKey(std::vector<EventOrder>::iterator first,
                             std::vector<EventOrder>::iterator last) {
    const auto n = static_cast<std::size_t>(last - first);
    if (n < 256) {
        std::sort(first, last, [](const EventOrder& x, const EventOrder& y) { return x.key < y.key; });
        return;
    }
    std::uint64_t all = ~0ull, any = 0;
    for (auto it = first; it != last; ++it) all &= it->key, any |= it->key;
    const std::uint64_t varying = all ^ any;
    orderScratch_.resize(n);
    EventOrder* src = &*first;
    EventOrder* dst = orderScratch_.data();
    for (int shift = 0; shift < 64; shift += 8) {
        if (((varying >> shift) & 0xff) == 0) continue;  // every key has this byte
        std::size_t count[257] = {};
        for (std::size_t i = 0; i < n; ++i) ++count[((src[i].key >> shift) & 0xff) + 1];
        for (int b = 0; b < 256; ++b) count[b + 1] += count[b];
        for (std::size_t i = 0; i < n; ++i) dst[count[(src[i].key >> shift) & 0xff]++] = src[i];
        std::swap(src, dst);
    }
    if (src != &*first) std::copy(src, src + n, first);
}

// A pair found touching in this step (`contact` for one of two solid colliders): its enter (or,
// after a trigger flag flipped, the old contact's exit and the new one's enter) or its stay.
void PhysicsWorld::Touch(Collider2D* x, Collider2D* y, b2Body* bx, b2Body* by, bool trigger,
                         b2Contact* contact) {
    bool inserted = false;
    const std::uint32_t index = pairs_.Insert(x, y, inserted);
    auto& p = pairs_[index];
    PairState& st = p.data;
    if (inserted) {
        st.swapped = p.a->serial_ > p.b->serial_;
        st.order = st.swapped ? Key(p.b, p.a) : Key(p.a, p.b);
    } else {
        if (st.seenStep == stepIndex_) return;
        if (st.trigger != trigger) {  // a trigger flag flipped: a different contact
            if (st.sides) events_.push_back(ExitOf(p));
            inserted = true;
        }
    }
    if (inserted) {
        st.id = ++nextPairId_;
        st.trigger = trigger;
        st.sides = 0;
    }
    st.seenStep = stepIndex_;
    Collider2D* a = st.swapped ? p.b : p.a;
    Collider2D* b = st.swapped ? p.a : p.b;
    const bool xIsA = x == a;
    b2Body* bodyA = xIsA ? bx : by;
    b2Body* bodyB = xIsA ? by : bx;
    int found = -1;
    if (contact) {
        found = static_cast<int>(found_.size());
        Found& f = found_.emplace_back(Found{a, b, false, {}});
        // Box2D's normal points from its fixture A to its fixture B.
        const bool flip = ColliderOf(contact->GetFixtureA()) != a;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        const b2Manifold* m = contact->GetManifold();
        ContactSnapshot& snap = f.contact;
        snap.count = m->pointCount;
        snap.normal = flip ? -wm.normal : wm.normal;
        for (int i = 0; i < m->pointCount; ++i) {
            snap.points[i] = wm.points[i];
            snap.separations[i] = wm.separations[i];
            snap.normalImpulses[i] = m->points[i].normalImpulse;
            snap.tangentImpulses[i] = m->points[i].tangentImpulse;
        }
        snap.velocityA = bodyA->GetLinearVelocity();
        snap.velocityB = bodyB->GetLinearVelocity();
    }
    events_.push_back({st.sides ? EventKind::Stay : EventKind::Enter, trigger, false, 0, st.order, st.id, a,
                       b, RigidbodyOf(bodyA), RigidbodyOf(bodyB), found, index});
}

// The exit owed to the sides of a pair that got its enter.
PhysicsWorld::PairEvent PhysicsWorld::ExitOf(const ColliderPairs<PairState>::Pair& p) const {
    const PairState& st = p.data;
    Collider2D* a = st.swapped ? p.b : p.a;
    Collider2D* b = st.swapped ? p.a : p.b;
    return {EventKind::Exit, st.trigger,   false, st.sides, st.order, st.id, a, b,
            a->attached_,    b->attached_, -1};
}

bool PhysicsWorld::IsTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b || a == b || !a->registered_ || !b->registered_) return false;
    return pairs_.Find(const_cast<Collider2D*>(a), const_cast<Collider2D*>(b)) !=
           ColliderPairs<PairState>::kNone;
}

void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    const std::size_t n = order_.size();
    // Events are walked out of their stored order, and each leads to its pair, two colliders,
    // their receiver lists, the receivers and their objects, one after the other: fetch each
    // link a few events before the one that needs it.
    // (A small world's events stay in the cache, where fetching ahead only adds work.)
    const auto at = [&](std::size_t j) -> const PairEvent& { return events_[order_[j].index]; };
    const std::size_t ahead = n >= 256 ? n : 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (k + 16 < ahead) __builtin_prefetch(&at(k + 16));
        if (k + 10 < ahead) {
            const PairEvent& e = at(k + 10);
            __builtin_prefetch(e.a);  // where it says whether it is alive
            __builtin_prefetch(e.b);
            __builtin_prefetch(&e.a->receiversChecked_);
            __builtin_prefetch(&e.b->receiversChecked_);
            if (e.found >= 0) __builtin_prefetch(&found_[static_cast<std::size_t>(e.found)]);
            if (e.pair < pairs_.size()) __builtin_prefetch(&pairs_[e.pair]);
        }
        if (k + 6 < ahead) {
            const PairEvent& e = at(k + 6);
            for (const Collider2D* c : {e.a, e.b}) __builtin_prefetch(c->receivers_.data());
        }
        if (k + 4 < ahead) {
            const PairEvent& e = at(k + 4);
            for (const Collider2D* c : {e.a, e.b})
                if (!c->receivers_.empty()) __builtin_prefetch(c->receivers_.front());
        }
        if (k + 2 < ahead) {
            const PairEvent& e = at(k + 2);
            for (const Collider2D* c : {e.a, e.b})
                if (!c->receivers_.empty()) __builtin_prefetch(c->receivers_.front()->gameObject());
        }
        PairEvent& e = events_[order_[k].index];
        if (e.done) continue;
        e.done = true;
        Deliver(e);
    }
    events_.clear();
    order_.clear();
    dispatching_ = false;
}

// Both sides, the lower creation index first. Enter and stay stop as soon as the pair is gone (a
// callback disabled or destroyed one side, which sent the exit); an exit goes only to the sides
// that got the enter. Destroyed components are skipped; memory is only released at the end of
// the frame, so the pointers stay valid throughout.
void PhysicsWorld::Deliver(const PairEvent& e) {
    ++receiverDepth_;
    for (int side = 0; side < 2; ++side) {
        const auto bit = static_cast<std::uint8_t>(1u << side);
        if (e.kind == EventKind::Exit) {
            if (!(e.sides & bit)) continue;
        } else {
            std::uint32_t i = e.pair;
            if (i >= pairs_.size() || pairs_[i].data.id != e.id) i = pairs_.Find(e.a, e.b);
            if (i == ColliderPairs<PairState>::kNone || pairs_[i].data.id != e.id) break;
            pairs_[i].data.sides |= bit;
        }
        Collider2D* self = side == 0 ? e.a : e.b;
        Collider2D* other = side == 0 ? e.b : e.a;
        Rigidbody2D* selfRb = side == 0 ? e.rbA : e.rbB;
        Rigidbody2D* otherRb = side == 0 ? e.rbB : e.rbA;
        if (!self->alive()) continue;
        const auto& receivers = Receivers(self, selfRb);
        if (receivers.empty()) continue;
        // Most touching pairs stay touching frame after frame, and few receivers want to hear it.
        if (e.kind == EventKind::Stay &&
            !(self->receiversStay_ & (e.trigger ? detail::kCallTriggerStay : detail::kCallCollisionStay)))
            continue;
        // Walked in place: components a callback adds wait for the next message, and a rebuild
        // of this list while it is walked retires its buffer instead of overwriting it.
        const std::span<Component* const> list(receivers.data(), receivers.size());
        ++self->receiversInUse_;
        DeliverTo(e, list, self, other, selfRb, otherRb, side);
        --self->receiversInUse_;
    }
    if (--receiverDepth_ == 0) retiredReceivers_.clear();
}

void PhysicsWorld::DeliverTo(const PairEvent& e, std::span<Component* const> list, Collider2D* self,
                             Collider2D* other, Rigidbody2D* selfRb, Rigidbody2D* otherRb, int side) {
    const auto kind = static_cast<std::size_t>(e.kind);
    if (e.trigger) {
        Broadcast(list, kTriggerMessages, kind, other);
        return;
    }

    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = otherRb;
    col.otherRigidbody = selfRb;
    col.gameObject = other->gameObject();
    // The transform kept with the collider, unless a callback changed the hierarchy since.
    col.transform = Transform::hierarchyVersion() == lastHierarchy_ ? other->tracked_ : other->transform();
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
    Broadcast<Collision2D&>(list, kCollisionMessages, kind, col);
}

// Those of its object, then those of its body's object when that is another one; only classes
// that override a physics message. Rebuilt when either object's components change; while no
// object's components changed at all, neither object is read.
const detail::PooledVector<Component*>& PhysicsWorld::Receivers(Collider2D* c, Rigidbody2D* rb) {
    const std::uint64_t latest = GameObject::latestComponentsStamp();
    if (c->receiversChecked_ == latest && c->receiversFor_ == rb) return c->receivers_;
    GameObject* go = c->gameObject();
    GameObject* bodyGo = rb && rb->alive() && rb->gameObject() != go ? rb->gameObject() : nullptr;
    if (c->receiversBodyObject_ != bodyGo || c->receiversStamp_ != go->componentsStamp() ||
        (bodyGo && c->receiversBodyStamp_ != bodyGo->componentsStamp())) {
        if (c->receiversInUse_ > 0) retiredReceivers_.push_back(std::move(c->receivers_));
        c->receivers_.clear();
        for (Component* comp : go->components())
            if (comp->handlesPhysicsMessages()) c->receivers_.push_back(comp);
        if (bodyGo)
            for (Component* comp : bodyGo->components())
                if (comp->handlesPhysicsMessages()) c->receivers_.push_back(comp);
        c->receiversStay_ = 0;
        for (const Component* comp : c->receivers_) c->receiversStay_ |= comp->stayMessagesHandled();
        c->receiversBodyObject_ = bodyGo;
        c->receiversStamp_ = go->componentsStamp();
        c->receiversBodyStamp_ = bodyGo ? bodyGo->componentsStamp() : 0;
    }
    c->receiversFor_ = rb;
    c->receiversChecked_ = latest;
    return c->receivers_;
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
    // An upright box against upright boxes (most queries: hit boxes) needs the exact test only
    // near touching, where it decides within its rounding.
    float query[4];
    const bool upright = shape.count == 4 && shape.radius == 0.0f && UprightBox(shape.v, identity, query);
    const auto visit = [&](Collider2D* c) {
        if (((mask >> c->layer_) & 1u) == 0) return;
        const detail::PhysicsShape& s = c->localShape_;
        float box[4];
        if (upright && s.count == 4 && s.radius == 0.0f &&
            UprightBox(s.points, c->body_->GetTransform(), box)) {
            const float separation = UprightSeparation(query, box);
            if (separation <= 0.0f) {
                out.push_back(c);
                return;
            }
            if (separation > kClearlyApart) return;
        }
        if (Gap(proxy, identity, c) <= kTouch) out.push_back(c);
    };
    const b2AABB box = AabbOf(shape, b2Vec2(0, 0));
    QueryAABB(*world_, box, [&](b2Fixture* f) {
        if (Collider2D* c = ColliderOf(f)) visit(c);  // null: its collider left in a destroy pass
        return true;
    });
    if (queriesHitTriggers) ForEachTrigger(box, visit);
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
    const bool startInside = queriesStartInColliders;
    const auto visit = [&](Collider2D* c) {
        if (((mask >> c->layer_) & 1u) == 0) return;
        float s = 0;
        b2Vec2 point, normal;
        bool inside = false;
        if (!Sweep(proxy, origin, u, reach, c, s, point, normal, inside)) return;
        if (inside && !startInside) return;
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
    };
    QueryAABB(*world_, box, [&](b2Fixture* f) {
        if (Collider2D* c = ColliderOf(f)) visit(c);  // null: its collider left in a destroy pass
        return true;
    });
    if (queriesHitTriggers) ForEachTrigger(box, visit);
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationIndex() < b.collider->creationIndex();
    });
}

}  // namespace engine

// Box2D times every step and every island for a profile no one reads, two to six clock reads an
// island: a sixth of a stage frame's wall clock. The library is shared and calls its timer
// through the symbol table, so these definitions stand in for its own and the profile reads 0.
// (Here, not in a file of its own: nothing else would pull such a file out of the archive.)
#if defined(__linux__)
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
