/*
 * Forwards the static physics calls to the one PhysicsWorld, adding layer checks and the different
 * ways of handing back results. A query builds a point, circle or box shape, and a small helper
 * runs it through the world's Overlap or Cast. The variants of a query differ only in that helper:
 * first result, caller's buffer, caller's vector or new vector. The first-result and buffer
 * helpers share scratch vectors that live in the world, so their contents last only until the next
 * such query.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <string>

#include "engine/internal/PhysicsWorld.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// Asks for the world on each use; no pointer to it is kept in this file.
PhysicsWorld& W() {
    return PhysicsWorld::Get();
}

// Guards the collision matrix calls: an index that fails here is logged under the name in `what`
// and does not reach the world.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < PhysicsWorld::kLayers) return true;
    Log::Error(std::string("Physics2D.") + what + ": layer " + std::to_string(layer) +
               " is outside 0..31; ignored");
    return false;
}

// Copies as many results as fit and returns the number written. With 5 found and room for 3, it
// writes 3 and returns 3, so a count equal to the buffer size may mean that more were found. With
// 2 found and room for 3, it returns 2 and the third entry keeps its old value. An empty buffer
// gives 0.
int CopyOut(const std::vector<Collider2D*>& found, std::span<Collider2D*> results) {
    const std::size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

// Same limits as the collider version above: the count is what was written, not what was found.
int CopyOut(const std::vector<RaycastHit2D>& found, std::span<RaycastHit2D> results) {
    const std::size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

// Runs the full overlap and takes the first entry in the order the world reports them; null when
// nothing overlaps.
Collider2D* First(const PhysicsWorld::QueryShape& shape, int mask) {
    auto& w = W();
    // The scratch vector keeps its capacity between queries, which spares an allocation per call.
    // It is not cleared here: the empty check below relies on Overlap replacing the old contents.
    w.Overlap(shape, mask, w.overlapScratch);
    return w.overlapScratch.empty() ? nullptr : w.overlapScratch.front();
}

// The world fills the scratch vector first, as it has no notion of the caller's fixed size;
// CopyOut then cuts the result to fit.
int IntoBuffer(const PhysicsWorld::QueryShape& shape, int mask, std::span<Collider2D*> results) {
    auto& w = W();
    w.Overlap(shape, mask, w.overlapScratch);
    return CopyOut(w.overlapScratch, results);
}

// The world writes straight into the caller's vector, so nothing is cut off and the count is the
// full one, unlike IntoBuffer. A caller that keeps the vector between calls also reuses its
// memory.
int IntoVector(const PhysicsWorld::QueryShape& shape, int mask, std::vector<Collider2D*>& results) {
    W().Overlap(shape, mask, results);
    return static_cast<int>(results.size());
}

// Leaves the shared scratch alone: the caller owns the returned vector, and later queries do not
// change it.
std::vector<Collider2D*> All(const PhysicsWorld::QueryShape& shape, int mask) {
    std::vector<Collider2D*> out;
    W().Overlap(shape, mask, out);
    return out;
}

// The cast counterpart of First. A miss comes back as a default-constructed RaycastHit2D, since
// the result is a value and cannot be null.
RaycastHit2D FirstHit(const PhysicsWorld::QueryShape& shape, Vector2 dir, float distance, int mask) {
    auto& w = W();
    w.Cast(shape, dir, distance, mask, w.castScratch);
    return w.castScratch.empty() ? RaycastHit2D{} : w.castScratch.front();
}

// The cast counterpart of IntoBuffer, going through castScratch, so overlap queries and casts do
// not overwrite each other's scratch.
int HitsIntoBuffer(const PhysicsWorld::QueryShape& shape, Vector2 dir, float distance, int mask,
                   std::span<RaycastHit2D> results) {
    auto& w = W();
    w.Cast(shape, dir, distance, mask, w.castScratch);
    return CopyOut(w.castScratch, results);
}

std::vector<RaycastHit2D> AllHits(const PhysicsWorld::QueryShape& shape, Vector2 dir, float distance,
                                  int mask) {
    std::vector<RaycastHit2D> out;
    W().Cast(shape, dir, distance, mask, out);
    return out;
}

}  // namespace

// --- Settings ---------------------------------------------------------------------------------

Vector2 Physics2D::gravity() {
    return W().gravity();
}
void Physics2D::SetGravity(Vector2 g) {
    W().SetGravity(g);
}
bool Physics2D::queriesHitTriggers() {
    // A plain field of the world, as is queriesStartInColliders: the setting is shared by all
    // callers, so code that changes it for one query has to put it back.
    return W().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    W().queriesHitTriggers = hit;
}
bool Physics2D::queriesStartInColliders() {
    return W().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool hit) {
    W().queriesStartInColliders = hit;
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The checks stop at the first bad index, so two bad layers log one error.
    if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
    // The world stores which layers collide, the opposite of this flag, hence the negation here
    // and in the getter below.
    W().SetLayerCollides(layer1, layer2, !ignore);
}

// A bad index answers false, the same as a pair of layers that is not ignored.
bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision"))
        return false;
    return !W().LayersCollide(layer1, layer2);
}

int Physics2D::GetLayerCollisionMask(int layer) {
    // For a bad index the answer is 0, a mask with no layer in it.
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return 0;
    return W().LayerCollisionMask(layer);
}

void Physics2D::SetLayerCollisionMask(int layer, int mask) {
    if (!ValidLayer(layer, "SetLayerCollisionMask")) return;
    // The cast keeps the bit pattern, so -1 becomes 0xFFFFFFFF, all 32 layers, and a mask holding
    // layer 31, negative as an int, arrives intact.
    W().SetLayerCollisionMask(layer, static_cast<std::uint32_t>(mask));
}

bool Physics2D::Simulate(float step) {
    return W().Simulate(step);
}
void Physics2D::SyncTransforms() {
    W().SyncTransforms();
}

// --- Overlaps ---------------------------------------------------------------------------------

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    // The point, circle and box overlaps below follow one pattern: build the shape, then pick the
    // helper for the form of result.
    return First(PhysicsWorld::PointShape(point), layerMask);
}
int Physics2D::OverlapPointNonAlloc(Vector2 point, std::span<Collider2D*> results, int layerMask) {
    return IntoBuffer(PhysicsWorld::PointShape(point), layerMask, results);
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return All(PhysicsWorld::PointShape(point), layerMask);
}
// Shares its name with the version above but fills the caller's vector and returns the count; the
// extra argument selects it.
int Physics2D::OverlapPointAll(Vector2 point, int layerMask, std::vector<Collider2D*>& results) {
    return IntoVector(PhysicsWorld::PointShape(point), layerMask, results);
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
    return First(PhysicsWorld::CircleShape(point, radius), layerMask);
}
int Physics2D::OverlapCircleNonAlloc(Vector2 point, float radius, std::span<Collider2D*> results,
                                     int layerMask) {
    return IntoBuffer(PhysicsWorld::CircleShape(point, radius), layerMask, results);
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return All(PhysicsWorld::CircleShape(point, radius), layerMask);
}
int Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask,
                                std::vector<Collider2D*>& results) {
    return IntoVector(PhysicsWorld::CircleShape(point, radius), layerMask, results);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int layerMask) {
    return First(PhysicsWorld::BoxShape(point, size, angle), layerMask);
}
int Physics2D::OverlapBoxNonAlloc(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                  int layerMask) {
    return IntoBuffer(PhysicsWorld::BoxShape(point, size, angle), layerMask, results);
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    return All(PhysicsWorld::BoxShape(point, size, angle), layerMask);
}
int Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask,
                             std::vector<Collider2D*>& results) {
    return IntoVector(PhysicsWorld::BoxShape(point, size, angle), layerMask, results);
}

// --- Casts ------------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    // A ray is a point shape swept along the direction, so raycasts take the same path as circle
    // and box casts. The direction is passed on as given, without being normalised here.
    return FirstHit(PhysicsWorld::PointShape(origin), direction, distance, layerMask);
}
// In the NonAlloc casts the buffer comes before distance and mask, while HitsIntoBuffer takes it
// last; mind the order when editing these calls.
int Physics2D::RaycastNonAlloc(Vector2 origin, Vector2 direction, std::span<RaycastHit2D> results,
                               float distance, int layerMask) {
    return HitsIntoBuffer(PhysicsWorld::PointShape(origin), direction, distance, layerMask, results);
}
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    return AllHits(PhysicsWorld::PointShape(origin), direction, distance, layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int layerMask) {
    return FirstHit(PhysicsWorld::CircleShape(origin, radius), direction, distance, layerMask);
}
int Physics2D::CircleCastNonAlloc(Vector2 origin, float radius, Vector2 direction,
                                  std::span<RaycastHit2D> results, float distance, int layerMask) {
    return HitsIntoBuffer(PhysicsWorld::CircleShape(origin, radius), direction, distance, layerMask, results);
}
std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, int layerMask) {
    return AllHits(PhysicsWorld::CircleShape(origin, radius), direction, distance, layerMask);
}

// The angle sets the box's orientation when the shape is built; only direction and distance go to
// the cast itself.
RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction, float distance,
                                int layerMask) {
    return FirstHit(PhysicsWorld::BoxShape(origin, size, angle), direction, distance, layerMask);
}
int Physics2D::BoxCastNonAlloc(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                               std::span<RaycastHit2D> results, float distance, int layerMask) {
    return HitsIntoBuffer(PhysicsWorld::BoxShape(origin, size, angle), direction, distance, layerMask,
                          results);
}
std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                                float distance, int layerMask) {
    return AllHits(PhysicsWorld::BoxShape(origin, size, angle), direction, distance, layerMask);
}

}  // namespace engine
