#pragma once
// Engine-internal: the Box2D world behind Physics2D, Rigidbody2D and the colliders.
// Not for game code; use the public classes.
#include <box2d/b2_distance.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ColliderGrid.h"
#include "engine/physics/ColliderPairs.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr int kLayers = 32;

    static PhysicsWorld& Get();

    // --- Settings ---------------------------------------------------------------------------
    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool LayersCollide(int a, int b) const { return ((matrix_[a] >> b) & 1u) != 0; }
    int LayerCollisionMask(int layer) const { return static_cast<int>(matrix_[layer]); }
    void SetLayerCollides(int a, int b, bool collide);
    void SetLayerCollisionMask(int layer, std::uint32_t mask);

    // --- Registration (from the components' OnEnable / OnDisable) ----------------------------
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    // Exits for its current contacts and trigger overlaps are sent now, while both sides exist.
    void RemoveCollider(Collider2D* c, bool sendExits = true);
    void GeometryChanged(Collider2D* c);
    void TriggerChanged(Collider2D* c);
    void BodyTypeChanged(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    // Moves a body as a transform write does (every pose write outside the step goes through here).
    void SetBodyTransform(Rigidbody2D* rb, b2Vec2 position, float angle);
    // A body's first MovePosition or MoveRotation since the last step.
    void QueueMove(Rigidbody2D* rb) { moves_.push_back(rb); }
    static Rigidbody2D* FindAttachedBody(const Collider2D* c);
    int AttachedColliderCount(const Rigidbody2D* rb);

    // --- Stepping ---------------------------------------------------------------------------
    void SyncTransforms();
    bool Simulate(float dt);
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

    // --- Queries ----------------------------------------------------------------------------
    struct QueryShape {
        b2Vec2 v[4];
        int count = 0;
        float radius = 0;
    };
    static QueryShape PointShape(Vector2 p);
    static QueryShape CircleShape(Vector2 p, float radius);
    static QueryShape BoxShape(Vector2 centre, Vector2 size, float angleDegrees);
    // Sorted by creation order.
    void Overlap(const QueryShape& shape, int layerMask, std::vector<Collider2D*>& out);
    // Sorted by distance, then creation order.
    void Cast(const QueryShape& shape, Vector2 direction, float distance, int layerMask,
              std::vector<RaycastHit2D>& out);
    // Reused by the Physics2D forms that copy into a caller's buffer.
    std::vector<Collider2D*> overlapScratch;
    std::vector<RaycastHit2D> castScratch;

    // --- EngineSystem -------------------------------------------------------------------------
    void OnPhase(FramePhase phase) override;
    void OnReset() override;

private:
    PhysicsWorld();

    struct ContactSnapshot {
        int count = 0;
        b2Vec2 normal{0, 0};  // from pair side a towards side b
        b2Vec2 points[2];
        float separations[2] = {0, 0};
        float normalImpulses[2] = {0, 0};
        float tangentImpulses[2] = {0, 0};
        b2Vec2 velocityA{0, 0};
        b2Vec2 velocityB{0, 0};
    };
    struct Found {
        Collider2D* a;
        Collider2D* b;
        bool trigger;
        ContactSnapshot contact;
    };
    // A touching pair. Its sides a and b are by creation order: the table's first collider when
    // not `swapped`.
    struct PairState {
        std::uint64_t id = 0;
        std::uint64_t order = 0;  // Key(a, b)
        std::uint64_t seenStep = 0;
        bool trigger = false;
        bool swapped = false;
        std::uint8_t sides = 0;  // bit 0: side a got its enter, bit 1: side b
    };
    // A pair with a trigger whose boxes overlap (a mover's fat box); the exact test runs each step.
    // It names its colliders' packed boxes, in the table's order of the two.
    struct Candidate {
        std::uint32_t boxA = 0;
        std::uint32_t boxB = 0;
        std::uint32_t found = 0;  // the lookup that last found it
    };
    enum class EventKind : std::uint8_t { Exit, Enter, Stay };  // indexes the message sets
    struct PairEvent {
        EventKind kind;
        bool trigger;
        bool done;
        std::uint8_t sides;  // exits: the sides that got the enter
        std::uint64_t key;
        std::uint64_t id;
        Collider2D* a;
        Collider2D* b;
        Rigidbody2D* rbA;
        Rigidbody2D* rbB;
        int found;  // index of its contact in found_ (enter and stay of a contact), else -1
        std::uint32_t pair = ColliderPairs<PairState>::kNone;  // where it was (a step may move it)
    };
    PairEvent ExitOf(const ColliderPairs<PairState>::Pair& p) const;

    void ResetWorld();
    // What dies in a destroy pass leaves Box2D at the pass's end: a dying body's dying colliders
    // stay on it where they are until their own OnDisable, and nothing dying is put back on a
    // host. When nothing registered is left, the whole b2World goes at once.
    bool Deferred(const Collider2D* c) const;
    void EndDestroyPass();
    void SettleDoomed();  // frees one by one what the pass left
    void StepInsidePass();
    void NewB2World(b2Vec2 gravity);
    void BuildPending();
    int TakeHost();
    void LeaveHost(Collider2D* c);
    void Attach(Collider2D* c, Rigidbody2D* rb);
    // `leaving`: for good (its RemoveCollider); in a destroy pass its frees may wait for the end.
    void Detach(Collider2D* c, bool leaving = false);
    b2Fixture* CreateFixture(Collider2D* c);
    // Trigger pairs are found here, not by Box2D: a trigger has no fixture (Box2D would test its
    // sensor contacts before the step moves the bodies, and keep a broad-phase proxy for each).
    // Colliders on moving bodies sit in a tree by fat boxes and static ones in a grid; a mover
    // that leaves its fat box, or a static one placed, looks up the other side once, and the
    // pairs with a trigger whose boxes meet are tested exactly each step.
    static bool Tracked(const Collider2D* c);
    void SyncProxy(Collider2D* c);
    void DropProxy(Collider2D* c, bool deferred = false);
    void ProxyMoved(Collider2D* c, b2Vec2 displacement);
    void Refit(Collider2D* c, b2Vec2 displacement);
    // The movers whose fat boxes meet `box`.
    template <typename F>
    void QueryMovers(const b2AABB& box, F&& fn) const;
    void FindCandidates(Collider2D* c);
    void FindMovers(Collider2D* s);
    void AddCandidate(Collider2D* a, Collider2D* b);
    // Looks up c's candidates again, keeping those still found.
    template <typename Find>
    void RefreshCandidates(Collider2D* c, Find&& find);
    // The triggers (no fixture, so Box2D's queries miss them) whose boxes may overlap `box`.
    template <typename F>
    void ForEachTrigger(const b2AABB& box, F&& fn) const;
    void MeetCandidates();
    bool TriggerOverlaps(const Collider2D* a, const Collider2D* b) const;
    void Touch(Collider2D* x, Collider2D* y, b2Body* bx, b2Body* by, bool trigger, b2Contact* contact);
    b2AABB TightBox(Collider2D* c);
    const detail::PooledVector<Component*>& Receivers(Collider2D* c, Rigidbody2D* rb);
    detail::PhysicsShape LocalShape(const Collider2D* c, const b2Transform& bodyXf) const;
    void SyncAll(bool hierarchyChanged);
    void SyncChanged();
    template <typename T>
    static void AddNested(std::vector<T*>& list, T* x);
    template <typename T>
    static void DropNested(std::vector<T*>& list, T* x);
    void PushBody(Rigidbody2D* rb);
    void UpdateCollider(Collider2D* c, bool hierarchyChanged);
    void WriteBack();
    void CollectPairs();
    void Dispatch();
    void Deliver(const PairEvent& e);
    void DeliverTo(const PairEvent& e, std::span<Component* const> list, Collider2D* self, Collider2D* other,
                   Rigidbody2D* selfRb, Rigidbody2D* otherRb, int side);
    float Gap(const b2DistanceProxy& shape, const b2Transform& xf, const Collider2D* c) const;
    bool Sweep(const b2DistanceProxy& caster, b2Vec2 origin, b2Vec2 u, float maxDistance, const Collider2D* c,
               float& distance, b2Vec2& point, b2Vec2& normal, bool& startedInside) const;
    static int ValidLayer(const Collider2D* c);
    static std::uint64_t Key(const Collider2D* a, const Collider2D* b);

    class Filter;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<b2World> world_;
    std::uint32_t matrix_[kLayers];

    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    // Their tracked transforms, packed for the sync's scan.
    std::vector<Transform*> bodyTransforms_;
    std::vector<Transform*> colliderTransforms_;
    std::vector<Collider2D*> pending_;          // registered, fixture not built yet
    std::vector<Rigidbody2D*> nestedBodies_;    // bodies whose object has a parent
    std::vector<Collider2D*> nestedColliders_;  // colliders whose object has a parent
    std::vector<Transform*> changed_;           // the change log, taken at each sync
    std::vector<Rigidbody2D*> moves_;           // bodies with a MovePosition or MoveRotation pending
    std::uint64_t lastSync_ = 0;
    std::uint64_t lastHierarchy_ = 0;
    bool dirty_ = false;
    bool busy_ = false;  // inside Simulate (sync, step, callbacks)
    float stepDt_ = 0;

    static constexpr int kHostFixtures = 32;
    struct StaticHost {
        b2Body* body;
        int count;  // colliders on it
    };
    std::vector<StaticHost> hosts_;
    struct DoomedFixture {
        b2Body* body;
        b2Fixture* fixture;  // its collider has left; no query or step reads it
    };
    std::vector<DoomedFixture> doomedFixtures_;
    // Bodies of dying Rigidbody2Ds; their dying colliders' fixtures go with them.
    std::vector<b2Body*> doomedBodies_;
    struct DeadProxy {
        Collider2D* collider;  // left for good; queries skip its entry
        int proxy;             // in the movers' tree, else -1: in the static grid at `place`
        std::uint32_t slot;    // its packed box, which its candidates name until they go
        ColliderGrid::Place place;
    };
    std::vector<DeadProxy> deadProxies_;
    std::vector<int> openHosts_;  // hosts with room
    ColliderPairs<PairState> pairs_;
    std::unique_ptr<b2DynamicTree> moverTree_;
    ColliderPairs<Candidate> candidates_;
    ColliderGrid statics_;
    std::vector<Collider2D*> movers_;
    // The boxes of the tracked colliders, packed so that the candidate pass of a step reads no
    // collider unless its boxes meet; slots are reused as colliders leave.
    struct PackedBox {
        float v[4];
    };
    std::vector<PackedBox> boxes_;
    std::vector<std::uint32_t> freeBoxes_;
    std::vector<std::uint32_t> met_;  // the step's candidates whose boxes meet
    std::uint32_t lookup_ = 0;        // counts candidate lookups
    std::uint64_t nextPairId_ = 0;
    std::uint64_t stepIndex_ = 0;
    std::vector<Found> found_;
    struct WalkEntry {
        b2Contact* contact;
        b2Fixture* fa;
        b2Fixture* fb;
        bool touching;  // and enabled
    };
    std::vector<WalkEntry> walk_;  // the step's contacts, in list order
    struct EventOrder {
        std::uint64_t key;
        std::uint32_t index;
    };
    void SortByKey(std::vector<EventOrder>::iterator first, std::vector<EventOrder>::iterator last);
    std::vector<PairEvent> spareExits_;  // RemoveCollider's list, kept for its room
    std::vector<PairEvent> events_;      // the dispatch in progress
    std::vector<EventOrder> order_;      // events_ in delivery order
    std::vector<EventOrder> orderScratch_;
    bool dispatching_ = false;
    std::vector<detail::PooledVector<Component*>> retiredReceivers_;  // rebuilt while being walked
    int receiverDepth_ = 0;
};

}  // namespace engine
