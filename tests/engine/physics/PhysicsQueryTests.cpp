/*
 * Checks layer naming and the static Physics2D queries (overlaps and casts) against small scenes
 * whose geometry can be worked out by hand. A test places objects with the kit's helpers, gives
 * them colliders and sometimes bodies, then queries the world and compares names, pointers or
 * numbers within a tolerance. Some tests step the simulation first, so that a later move, swap or
 * destroy acts on a world that has already taken in the old state. Layer names, query switches and
 * the colliders themselves are engine-wide state, which is why cases that need a blank world in
 * mid-test call Engine::ResetForTests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/engine/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

class PhysicsQueryTest : public EngineFixture {};

// Keeps the order of the input, so comparisons on the result also check the order in which a query
// reported its hits. Each pointer is dereferenced, so the list must hold no nulls.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->name());
    return out;
}

}  // namespace

TEST_F(PhysicsQueryTest, LayerNamesMasksAndUnknownNames) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Characters"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Obstacle"), 9);
    EXPECT_EQ(LayerMask::GetMask({"Characters", "Obstacle"}), (1 << 8) | (1 << 9));

    // An unknown name gives -1 and a warning, not layer 0, which is a real layer.
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "no layer is named 'Nope'"));
    // The unknown name adds no bit and does not spoil the rest of the mask; its -1 must not be
    // used as a shift count.
    EXPECT_EQ(LayerMask::GetMask({"Nope", "Obstacle"}), 1 << 9);

    EXPECT_TRUE(LayerMask::SetLayerName(12, "Pickup"));
    EXPECT_EQ(LayerMask::NameToLayer("Pickup"), 12);
    EXPECT_FALSE(LayerMask::SetLayerName(2, "Mine"));       // built-in
    EXPECT_FALSE(LayerMask::SetLayerName(13, "Obstacle"));  // taken
    // Custom names last only until a reset: slot 12 was "Pickup" and reads as empty again.
    Engine::ResetForTests();
    EXPECT_EQ(LayerMask::LayerToName(12), "");
}

// Seven colliders match the mask, in a creation order unrelated to their positions; two others
// sit in the box on layers outside it.
TEST_F(PhysicsQueryTest, OverlapBoxFiltersByMaskAndFillsTheBufferInCreationOrder) {
    const float xs[] = {0.8f, -0.6f, 0.1f, -0.9f, 0.5f};
    // The boxes are 0.5 wide, so even c3 at x = -0.9 (from -1.15 to -0.65) overlaps the query box,
    // which spans -1 to 1 on both axes. The x values are unsorted so that a result ordered by
    // position would fail.
    for (int i = 0; i < 5; ++i)
        AddBox(Obj("c" + std::to_string(i), {xs[i], 0.2f}, "Characters"), {0.5f, 0.5f});
    AddBox(Obj("wall", {0, -0.7f}, "Obstacle"), {3, 0.2f});
    AddBox(Obj("decor", {0, 0}, "Default"), {1, 1});
    AddBox(Obj("hitbox", {0.3f, 0.3f}, "Obstacle"), {0.2f, 0.2f}, /*trigger*/ true);
    AddBox(Obj("raycastless", {0, 0}, "Ignore Raycast"), {1, 1});
    // On a layer in the mask but spanning x from 4.5 to 5.5, so only its position keeps it out.
    AddBox(Obj("far", {5, 0}, "Characters"), {1, 1});

    const int mask = LayerMask::GetMask({"Characters", "Obstacle"});
    Collider2D* buffer[4] = {};
    // Seven colliders match but the buffer holds four: the return value is the number written, not
    // the number found, and the surplus is dropped.
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({0, 0}, {2, 2}, 0, buffer, mask), 4);
    EXPECT_EQ(Names({buffer, buffer + 4}), (std::vector<std::string>{"c0", "c1", "c2", "c3"}));

    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0, mask)),
              (std::vector<std::string>{"c0", "c1", "c2", "c3", "c4", "wall", "hitbox"}));
    std::vector<Collider2D*> reused;
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0, mask, reused), 7);
    // Both "wall" and "hitbox" match this mask; the single-result form gives the one created
    // first.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {2, 2}, 0, LayerMask::GetMask({"Obstacle"}))->name(), "wall");
    // The default mask leaves out "Ignore Raycast".
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0).size(), 8u);

    // With triggers switched off, "hitbox" drops out of the seven masked matches and six remain.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0, mask).size(), 6u);
}

TEST_F(PhysicsQueryTest, OverlapsUseExactShapesAndAngles) {
    AddBox(Obj("box", {0, 0}), {2, 2});  // x and y in [-1, 1]
    auto* circle = Obj("circle", {5, 0})->AddComponent<CircleCollider2D>();
    circle->SetRadius(1);

    EXPECT_TRUE(Physics2D::OverlapPoint({1, 1}));  // on the corner
    EXPECT_FALSE(Physics2D::OverlapPoint({1.01f, 0}));
    // The circle's edge lies exactly on the face at x = 1 (1.5 - 0.5), and touching counts as
    // overlap.
    EXPECT_TRUE(Physics2D::OverlapCircle({1.5f, 0}, 0.5f));
    EXPECT_FALSE(Physics2D::OverlapCircle({1.5f, 1.5f}, 0.7f));  // 0.707 from the corner
    // A box turned by 45 degrees reaches its half-diagonal.
    EXPECT_TRUE(Physics2D::OverlapBox({1.6f, 0}, {1, 1}, 45));
    // Unturned, the query box reaches only to x = 1.1, short of the face at 1. Turned, its
    // half-diagonal of 0.707 brings a corner to 0.893.
    EXPECT_FALSE(Physics2D::OverlapBox({1.6f, 0}, {1, 1}, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({5.7f, 0.7f}), circle);  // 0.99 from the centre
    // This point is 1.018 from the centre, beyond the radius of 1, yet inside the circle's
    // bounding square, so a test on bounds alone would wrongly accept it.
    EXPECT_FALSE(Physics2D::OverlapPoint({5.72f, 0.72f}));
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformMovesLayerChangesAndDisablingAtOnce) {
    GameObject* parent = Obj("parent", {0, 0});
    GameObject* child = Obj("child", {0, 0});
    child->transform()->SetParent(parent->transform(), false);
    auto* box = AddBox(child, {1, 1});
    auto* body = Obj("body", {0, 3});
    AddBox(body, {1, 1});
    AddBody(body, RigidbodyType2D::Kinematic);
    // Lets the world take in the starting positions. No step follows, so every later change has to
    // reach the queries by itself.
    StepFixed();

    // Only the parent moves; the collider sits on the child and must follow through the hierarchy.
    parent->transform()->SetPosition({10, 0});
    body->transform()->SetPosition({-10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-10, 0})->name(), "body");

    child->SetLayer(LayerMask::NameToLayer("Obstacle"));
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, LayerMask::GetMask({"Default"})), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, LayerMask::GetMask({"Obstacle"})), box);

    box->SetSize({4, 4});
    // A width of 4 around x = 10 reaches 12. The old width of 1 ended at 10.5, so a stale shape
    // would miss this point.
    EXPECT_EQ(Physics2D::OverlapPoint({11.9f, 0}), box);
    box->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    box->SetEnabled(true);
    // The collider and its own object stay enabled; deactivating the parent is enough to hide them
    // from queries.
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
}

namespace {
struct SwappedTransform : Transform {};
// Moves its target when it meets anything.
struct MoveOnEnter : Component {
    Transform* target = nullptr;
    void OnTriggerEnter2D(Collider2D*) override { target->SetPosition({20, 0}); }
};
}  // namespace

// The world reads only the transforms that changed since its last look: a move must reach it
// after the object's Transform was swapped, from inside a physics callback, and a move of an
// object destroyed before the next look must leave nothing behind.
TEST_F(PhysicsQueryTest, MovesAreSeenAfterATransformSwapFromACallbackAndNotAfterADestroy) {
    GameObject* wall = Obj("wall", {0, 0});
    auto* box = AddBox(wall, {1, 1});
    StepFixed();
    // Done between two steps, so the world has already tracked the old Transform when the new one
    // takes its place.
    wall->AddComponent<SwappedTransform>();
    StepFixed();
    wall->transform()->SetPosition({5, 0});
    StepFixed();
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), box);

    GameObject* probe = Obj("probe", {5, 0});
    AddBox(probe, {1, 1}, true);
    AddBody(probe, RigidbodyType2D::Kinematic);
    // The target is fetched after the swap, so the callback moves the wall through its current
    // Transform.
    probe->AddComponent<MoveOnEnter>()->target = wall->transform();
    // The probe overlaps the wall at (5, 0), so this step raises the trigger enter, which sends
    // the wall to (20, 0) while the step is still running.
    StepFixed();
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0})->name(), "probe");

    // The move is still pending when the wall is destroyed. Both the new place and the last one
    // seen, (20, 0), must then be empty.
    wall->transform()->SetPosition({30, 0});
    Object::DestroyImmediate(wall);
    StepFixed(2);
    EXPECT_EQ(Physics2D::OverlapPoint({30, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), nullptr);
}

// Offsets follow the signed lossy scale (mirrored by a negative x), sizes its absolute value.
TEST_F(PhysicsQueryTest, NegativeXScaleMirrorsTheColliderOffset) {
    // Centres and extents are worked out by hand. In the third case, scale (-2, 0.5) turns offset
    // (1, 0.5) into centre (-2, 0.25) and size (1, 1) into half-sizes (1, 0.25). In the last, the
    // two negative scales cancel.
    struct Case {
        Vector3 parentScale, localScale;
        Vector2 offset, size;
        Vector2 centre, extent;
    };
    const Case cases[] = {
        {{1, 1, 1}, {1, 1, 1}, {1, 0.5f}, {1, 1}, {1, 0.5f}, {0.5f, 0.5f}},
        {{1, 1, 1}, {-1, 1, 1}, {1, 0.5f}, {1, 1}, {-1, 0.5f}, {0.5f, 0.5f}},
        {{1, 1, 1}, {-2, 0.5f, 1}, {1, 0.5f}, {1, 1}, {-2, 0.25f}, {1, 0.25f}},
        {{-1, 1, 1}, {1, 1, 1}, {1, 0.5f}, {1, 1}, {-1, 0.5f}, {0.5f, 0.5f}},
        {{-1, 1, 1}, {-1, 1, 1}, {1, 0.5f}, {1, 1}, {1, 0.5f}, {0.5f, 0.5f}},
    };
    for (const Case& k : cases) {
        // Clears the previous case's box, which could otherwise answer the point queries below.
        Engine::ResetForTests();
        GameObject* parent = Obj("parent", {0, 0});
        parent->transform()->SetLocalScale(k.parentScale);
        GameObject* go = Obj("fighter", {0, 0});
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalScale(k.localScale);
        auto* box = AddBox(go, k.size, false, k.offset);
        SCOPED_TRACE(testing::Message() << "parent x " << k.parentScale.x << ", local " << k.localScale.x);
        Bounds b = box->bounds();
        EXPECT_NEAR(b.center.x, k.centre.x, 1e-5f);
        EXPECT_NEAR(b.center.y, k.centre.y, 1e-5f);
        EXPECT_NEAR(b.extents.x, k.extent.x, 1e-5f);
        EXPECT_NEAR(b.extents.y, k.extent.y, 1e-5f);
        EXPECT_TRUE(box->OverlapPoint(k.centre));
        EXPECT_EQ(Physics2D::OverlapPoint(k.centre), box);
        EXPECT_EQ(Physics2D::OverlapPoint(-k.centre), nullptr);
    }
    // Circles: the offset mirrors, the radius takes the larger absolute scale.
    Engine::ResetForTests();
    GameObject* go = Obj("ball", {2, 0});
    go->transform()->SetLocalScale({-2, 1, 1});
    auto* circle = go->AddComponent<CircleCollider2D>();
    circle->SetOffset({1, 0});
    circle->SetRadius(0.5f);
    // The offset of 1 times -2 moves the centre from x = 2 to 0; the radius becomes 0.5 times 2,
    // the larger absolute scale.
    EXPECT_NEAR(circle->bounds().center.x, 0, 1e-5f);
    EXPECT_NEAR(circle->bounds().extents.x, 1, 1e-5f);
}

TEST_F(PhysicsQueryTest, DisabledColliderHasEmptyBoundsAndContainsNothing) {
    auto* box = AddBox(Obj("area", {3, 3}), {2, 2});
    box->SetEnabled(false);
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
    // The centre falls back to the origin, not to (3, 3), so a disabled collider's bounds say
    // nothing about where its object is.
    EXPECT_EQ(box->bounds().center, Vector3::zero());
    EXPECT_FALSE(box->OverlapPoint({3, 3}));
}

// Worked examples: a wall box centred at (5, 0) of size (2, 2) has its near face at x = 4.
TEST_F(PhysicsQueryTest, CastsReportPointNormalDistanceAndFraction) {
    AddBox(Obj("wall", {5, 0}), {2, 2});
    auto* post = Obj("post", {3, 4})->AddComponent<CircleCollider2D>();
    post->SetRadius(1);
    GameObject* diamond = Obj("diamond", {5, -6});
    diamond->transform()->SetRotation(Quaternion::ZRotation(45));
    AddBox(diamond, {std::sqrt(2.0f), std::sqrt(2.0f)});  // corners (4,-6) (5,-5) (6,-6) (5,-7)

    struct Case {
        const char* what;
        RaycastHit2D hit;
        const char* collider;
        Vector2 point, normal, centroid;
        float distance, fraction;
    };
    const float r2 = std::sqrt(0.5f);
    // The casts run while this table is being filled, so the three targets must exist before it.
    // Fraction is distance over the cast's length, such as 3.5 / 10 = 0.35; the ray given no
    // length expects 0. Directions need not be unit vectors: (3, 4) still reports a distance of 4
    // in world units.
    const Case cases[] = {
        // A circle of radius 0.5 stops with its centre 0.5 before the face.
        {"circle cast",
         Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 10),
         "wall",
         {4, 0},
         {-1, 0},
         {3.5f, 0},
         3.5f,
         0.35f},
        // A unit box rising from (4.5, -3) meets the wall's bottom face at y = -1 after 1.5.
        {"box cast",
         Physics2D::BoxCast({4.5f, -3}, {1, 1}, 0, {0, 1}, 4),
         "wall",
         {0, -1},
         {0, -1},
         {4.5f, -1.5f},
         1.5f,
         0.375f},
        // A ray along (0.6, 0.8) meets the post (centre (3, 4), radius 1) at distance 4.
        {"ray to a circle",
         Physics2D::Raycast({0, 0}, {3, 4}, 20),
         "post",
         {2.4f, 3.2f},
         {-0.6f, -0.8f},
         {2.4f, 3.2f},
         4,
         0.2f},
        // A ray at y = -5.5 meets the turned box's lower-left edge (y = x - 10) at x = 4.5.
        {"ray to a turned box",
         Physics2D::Raycast({0, -5.5f}, {1, 0}),
         "diamond",
         {4.5f, -5.5f},
         {-r2, r2},
         {4.5f, -5.5f},
         4.5f,
         0},
        // Starting inside: distance 0, at the origin, facing back along the direction.
        {"ray from inside",
         Physics2D::Raycast({5, 0.5f}, {0, 2}, 3),
         "wall",
         {5, 0.5f},
         {0, -1},
         {5, 0.5f},
         0,
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Stops the test on a miss, because the next line dereferences the hit's collider.
        ASSERT_TRUE(k.hit);
        EXPECT_EQ(k.hit.collider->name(), k.collider);
        // The faces meet along x from 4 to 5, where no single contact point is the right one, so
        // the table's x of 0 is not used for this case.
        if (std::string(k.what) == "box cast") {
            EXPECT_NEAR(k.hit.point.y, -1, 1e-4f);  // anywhere along the shared edge
            EXPECT_GE(k.hit.point.x, 4.0f - 1e-4f);
            EXPECT_LE(k.hit.point.x, 5.0f + 1e-4f);
        } else {
            EXPECT_NEAR(k.hit.point.x, k.point.x, 1e-4f);
            EXPECT_NEAR(k.hit.point.y, k.point.y, 1e-4f);
        }
        EXPECT_NEAR(k.hit.normal.x, k.normal.x, 1e-4f);
        EXPECT_NEAR(k.hit.normal.y, k.normal.y, 1e-4f);
        EXPECT_NEAR(k.hit.centroid.x, k.centroid.x, 1e-4f);
        EXPECT_NEAR(k.hit.centroid.y, k.centroid.y, 1e-4f);
        EXPECT_NEAR(k.hit.distance, k.distance, 1e-4f);
        EXPECT_NEAR(k.hit.fraction, k.fraction, 1e-4f);
        EXPECT_EQ(k.hit.transform, k.hit.collider->transform());
    }
}

TEST_F(PhysicsQueryTest, CastsMissShortAndSortAllHitsByDistance) {
    // Created before "near", so the sorted result below cannot come from creation order.
    AddBox(Obj("far", {8, 0}), {1, 1});
    AddBox(Obj("near", {3, 0}), {1, 1});
    AddBox(Obj("aside", {3, 2}), {1, 1});
    AddBox(Obj("behind", {-3, 0}), {1, 1});

    // The near box's face is at x = 2.5: a ray of 2.4 falls short, and one of exactly 2.5 counts
    // as a hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2.4f));
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {1, 0}, 2.5f));
    // The circle is wide enough to strike "near"; it misses because none of the boxes was put on
    // the Obstacle layer.
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 1.49f, {1, 0}, 10, LayerMask::GetMask({"Obstacle"})));

    auto hits = Physics2D::CircleCastAll({0, 0}, 0.5f, {1, 0}, 20);
    // "aside" starts at y = 1.5, above the circle's reach of 0.5, and "behind" lies against the
    // direction of travel.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "near");
    EXPECT_EQ(hits[1].collider->name(), "far");
    // The far face at 7.5 less the radius of 0.5.
    EXPECT_NEAR(hits[1].distance, 7, 1e-4f);

    // A distance-0 box cast is an overlap test; starting inside can be switched off.
    RaycastHit2D buffer[1];
    // The box spans y from 0.4 to 1.6, so it overlaps "near" (up to 0.5) and "aside" (from 1.5) by
    // 0.1 each. Both are at distance 0; the one-slot buffer keeps "near", created first.
    EXPECT_EQ(Physics2D::BoxCastNonAlloc({3, 1}, {1, 1.2f}, 0, {0, 0}, buffer, 0), 1);
    EXPECT_EQ(buffer[0].collider->name(), "near");
    EXPECT_EQ(Physics2D::BoxCastAll({3, 1}, {1, 1.2f}, 0, {1, 0}, 0).size(), 2u);
    Physics2D::SetQueriesStartInColliders(false);
    // Both boxes overlap the cast at its start, so with the switch off neither is reported.
    EXPECT_FALSE(Physics2D::BoxCast({3, 1}, {1, 1.2f}, 0, {0, 0}, 0));
}
