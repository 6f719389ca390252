#pragma once
// Engine-internal: the Box2D world behind Physics2D, Rigidbody2D and the colliders.
// Not for game code; use the public classes.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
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
    void ApplyMass(Rigidbody2D* rb);
    static Rigidbody2D* FindAttachedBody(const Collider2D* c);
    int AttachedColliderCount(const Rigidbody2D* rb) const;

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
    struct PairState {
        std::uint64_t id = 0;
        Collider2D* a = nullptr;  // the lower creation index
        Collider2D* b = nullptr;
        bool trigger = false;
        std::uint8_t sides = 0;  // bit 0: side a got its enter, bit 1: side b
        std::uint64_t seenStep = 0;
    };
    enum class EventKind : std::uint8_t { Exit, Enter, Stay };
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
    };

    void ResetWorld();
    void Attach(Collider2D* c, Rigidbody2D* rb);
    void Detach(Collider2D* c);
    b2Fixture* CreateFixture(Collider2D* c);
    detail::PhysicsShape LocalShape(const Collider2D* c, const b2Transform& bodyXf) const;
    void PushBody(Rigidbody2D* rb);
    void UpdateCollider(Collider2D* c, bool hierarchyChanged);
    void WriteBack();
    void CollectPairs();
    void FindTriggerPairs(Collider2D* t);
    void Dispatch();
    void Deliver(const PairEvent& e);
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
    std::uint64_t lastSync_ = 0;
    std::uint64_t lastHierarchy_ = 0;
    bool dirty_ = false;
    bool busy_ = false;  // inside Simulate (sync, step, callbacks)

    std::unordered_map<std::uint64_t, PairState> pairs_;
    std::uint64_t nextPairId_ = 0;
    std::uint64_t stepIndex_ = 0;
    std::vector<Found> found_;
    std::vector<Collider2D*> candidates_;
    std::vector<PairEvent> events_;  // the dispatch in progress
    bool dispatching_ = false;
    std::deque<std::vector<Component*>> receivers_;  // one list per nesting depth
    int receiverDepth_ = 0;
};

}  // namespace engine
