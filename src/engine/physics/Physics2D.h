#pragma once
#include <span>
#include <vector>

#include "engine/util/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

// A cast's hit. Pointers stay valid for the frame; hold a Ref to keep a collider across frames.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // the collider's attached body, if any
    Transform* transform = nullptr;    // the collider's transform
    Vector2 point;                     // on the hit collider's surface
    Vector2 normal;                    // the surface normal there, pointing out of the hit collider
    Vector2 centroid;                  // the cast shape's centre at the hit (the point itself for rays)
    float distance = 0;                // from the origin to the centroid
    float fraction = 0;                // distance / requested distance (0 for an infinite cast)

    explicit operator bool() const { return collider != nullptr; }
};

// The 2D physics world's settings and queries (Box2D underneath).
//
// Every query first brings colliders up to date with their transforms, so it sees objects moved
// this frame. Masks filter by the colliders' object layers. Triggers are included unless
// queriesHitTriggers is off. Results come in a stable order: overlaps by collider creation order,
// casts by distance and then creation order. Queries into a caller's buffer fill at most its size
// and return the count written; the All forms return (or fill) a vector with every result.
//
// Casts that start overlapping a collider report it at distance 0 (fraction 0), with the
// centroid and point at the origin and the normal opposite to the direction, unless
// queriesStartInColliders is off, in which case such colliders are skipped. A zero direction
// finds only such overlaps.
class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;

    // --- Settings (back to their defaults at the engine's reset) ------------------------------
    static Vector2 gravity();  // (0, -9.81); bodies scale it by gravityScale (0 by default)
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();  // true
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();  // true
    static void SetQueriesStartInColliders(bool hit);

    // --- Collision matrix (all layers collide by default) ---------------------------------------
    // Layers outside 0..31 are refused with an error line.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static int GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, int mask);

    // --- Stepping --------------------------------------------------------------------------------
    // The engine steps by itself in the physics phase of each fixed step. Simulate runs one extra
    // step of `step` seconds now (with its callbacks); refused (false) inside a step or its
    // callbacks, or for a step <= 0.
    static bool Simulate(float step);
    // Pushes transform changes to the bodies and colliders now (queries and steps do it anyway).
    static void SyncTransforms();

    // --- Overlaps --------------------------------------------------------------------------------
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers);
    static int OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results,
                                    int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers);
    static int OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& results);

    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    static int OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                std::vector<Collider2D*>& results);

    // `angle` in degrees; a negative size counts as its absolute value.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  int layerMask = DefaultRaycastLayers);
    static int OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    static int OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask,
                             std::vector<Collider2D*>& results);

    // --- Casts -----------------------------------------------------------------------------------
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Mathf::Infinity,
                                int layerMask = DefaultRaycastLayers);
    static int RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                                float distance = Mathf::Infinity,
                                                int layerMask = DefaultRaycastLayers);

    static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction,
                                   float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static int CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                  std::span<RaycastHit2D> results, float distance = Mathf::Infinity,
                                  int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance = Mathf::Infinity,
                                                   int layerMask = DefaultRaycastLayers);

    static RaycastHit2D BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static int BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                               std::span<RaycastHit2D> results, float distance = Mathf::Infinity,
                               int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance = Mathf::Infinity,
                                                int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
