#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Object.h"
#include "support/engine/PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {
class PhysicsBodyTest : public EngineFixture {};
}  // namespace

// 50 fixed steps of 0.02 s make one second.
TEST_F(PhysicsBodyTest, BodiesAndTransformsFollowEachOther) {
    GameObject* go = Obj("runner", {0, 0});
    go->transform()->SetLocalPosition({0, 0, 3});
    AddBox(go, {1, 1});
    auto* rb = AddBody(go);
    rb->SetVelocity({3, 0});
    StepFixed(50);
    EXPECT_NEAR(go->transform()->position().x, 3.0f, 1e-4f);
    EXPECT_EQ(go->transform()->position().z, 3.0f);  // the body keeps the depth
    EXPECT_NEAR(rb->position().x, 3.0f, 1e-4f);

    // A transform write teleports the body; its velocity carries on from there.
    go->transform()->SetPosition({-10, 5});
    StepFixed(50);
    EXPECT_NEAR(rb->position().x, -7.0f, 1e-4f);
    EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-4f);

    // Rotation: written back unless frozen, in degrees.
    rb->SetVelocity({});
    rb->SetFreezeRotation(false);
    rb->SetAngularDrag(0);
    rb->SetAngularVelocity(90);
    StepFixed(50);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 90.0f, 0.1f);
    EXPECT_NEAR(rb->rotation(), 90.0f, 0.1f);

    // Gravity acts only through gravityScale, 0 by default.
    rb->SetAngularVelocity(0);
    StepFixed(50);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
    rb->SetGravityScale(1);
    StepFixed(50);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
}

TEST_F(PhysicsBodyTest, KinematicMovePositionArrivesInOneStepAndKeepsItsVelocity) {
    GameObject* go = Obj("platform", {0, 0});
    AddBox(go, {2, 0.5f});
    auto* rb = AddBody(go, RigidbodyType2D::Kinematic);
    rb->SetVelocity({1, 0});
    // A short move sweeps there (pushing what is in the way); a long one jumps.
    for (Vector2 target : {Vector2(0.6f, 0.2f), Vector2(8, -4)}) {
        rb->MovePosition(target);
        StepFixed();
        EXPECT_NEAR(go->transform()->position().x, target.x, 1e-4f);
        EXPECT_NEAR(go->transform()->position().y, target.y, 1e-4f);
        EXPECT_EQ(rb->velocity(), Vector2(1, 0));
    }
    StepFixed();
    EXPECT_NEAR(rb->position().x, 8.02f, 1e-4f);

    // Static bodies ignore velocities; a move is a teleport.
    rb->SetBodyType(RigidbodyType2D::Static);
    rb->SetVelocity({5, 5});
    EXPECT_EQ(rb->velocity(), Vector2::zero());
    rb->MovePosition({0, 0});
    StepFixed();
    EXPECT_NEAR(rb->position().x, 0.0f, 1e-6f);
}

// Mass comes from the Rigidbody2D whatever the colliders' areas.
TEST_F(PhysicsBodyTest, MassDragAndImpulses) {
    GameObject* go = Obj("crate", {0, 0});
    AddBox(go, {3, 3});
    go->AddComponent<CircleCollider2D>()->SetRadius(2);
    auto* rb = AddBody(go);
    rb->SetMass(2);
    rb->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);

    rb->SetDrag(1);
    StepFixed();
    EXPECT_NEAR(rb->velocity().x, 1.0f / 1.02f, 1e-5f);  // Box2D damping: v / (1 + dt * drag)

    rb->SetMass(0);
    EXPECT_TRUE(LogHas(LogLevel::Warning, "mass must be above 0"));
    EXPECT_FLOAT_EQ(rb->mass(), 0.0001f);
}

// A body's mass spreads over all its colliders by area, triggers too: a crate with a trigger
// beside it has its centre of mass off its solid box and tips over where it lands, while one
// without stays level.
TEST_F(PhysicsBodyTest, TriggersCountForWhereTheMassOfABodySits) {
    for (const bool withTrigger : {false, true}) {
        Engine::ResetForTests();
        SCOPED_TRACE(withTrigger ? "with a trigger" : "solid only");
        AddBox(Obj("ground", {0, -1}), {20, 1});
        GameObject* go = Obj("crate", {0, 0.05f});
        AddBox(go, {1, 1});
        if (withTrigger) AddBox(go, {2, 1}, true, {2.5f, 0});
        auto* rb = AddBody(go);
        rb->SetFreezeRotation(false);
        rb->SetGravityScale(1);
        StepFixed(60);
        if (withTrigger)
            EXPECT_LT(rb->rotation(), -20.0f);
        else
            EXPECT_NEAR(rb->rotation(), 0.0f, 0.01f);
    }
}

// A collider moves with the nearest enabled body above it; without one it is static, and it
// follows when bodies come and go or its object is moved under another body.
TEST_F(PhysicsBodyTest, CollidersAttachToTheNearestBodyAbove) {
    GameObject* fighter = Obj("fighter", {0, 0});
    auto* rb = AddBody(fighter);
    GameObject* hand = Obj("hand", {1, 0});
    hand->transform()->SetParent(fighter->transform());
    auto* handBox = AddBox(hand, {0.5f, 0.5f}, true);
    auto* bodyBox = AddBox(fighter, {1, 1});
    EXPECT_EQ(handBox->attachedRigidbody(), rb);
    EXPECT_EQ(bodyBox->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliderCount(), 2);

    rb->SetVelocity({2, 0});
    StepFixed(50);
    EXPECT_NEAR(handBox->bounds().center.x, 3.0f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), handBox);

    rb->SetEnabled(false);
    EXPECT_EQ(handBox->attachedRigidbody(), nullptr);
    StepFixed(5);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), handBox);  // static where it was left
    rb->SetEnabled(true);
    EXPECT_EQ(handBox->attachedRigidbody(), rb);

    GameObject* mount = Obj("mount", {10, 0});
    auto* mountRb = AddBody(mount, RigidbodyType2D::Kinematic);
    hand->transform()->SetParent(mount->transform(), false);
    EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), handBox);
    EXPECT_EQ(handBox->attachedRigidbody(), mountRb);
    EXPECT_EQ(rb->attachedColliderCount(), 1);

    // Not simulated: out of the world (queries and contacts) until switched back.
    mountRb->SetSimulated(false);
    EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), nullptr);
    mountRb->SetSimulated(true);
    EXPECT_EQ(Physics2D::OverlapPoint({11, 0}), handBox);
}

// A body on a child object goes where its parent takes it: moved by code between steps, and
// carried by its parent body's step; once unparented it keeps to itself.
TEST_F(PhysicsBodyTest, ABodyUnderAnotherObjectFollowsItsParent) {
    GameObject* cart = Obj("cart", {0, 0});
    auto* cartRb = AddBody(cart, RigidbodyType2D::Kinematic);
    GameObject* rider = Obj("rider", {0, 0});
    rider->transform()->SetParent(cart->transform());
    rider->transform()->SetLocalPosition({1, 0, 0});
    StepFixed();  // the body comes after the hierarchy has settled
    auto* riderRb = AddBody(rider, RigidbodyType2D::Kinematic);
    StepFixed();
    EXPECT_NEAR(riderRb->position().x, 1.0f, 1e-4f);

    cart->transform()->SetPosition({5, 0});
    StepFixed();
    EXPECT_NEAR(riderRb->position().x, 6.0f, 1e-4f);

    cartRb->SetVelocity({2, 0});
    StepFixed(50);
    EXPECT_NEAR(cart->transform()->position().x, 7.0f, 1e-3f);
    EXPECT_NEAR(riderRb->position().x, 8.0f, 1e-3f);

    cartRb->SetVelocity({});
    rider->transform()->SetParent(nullptr);
    StepFixed();
    cart->transform()->SetPosition({-5, 0});
    StepFixed();
    EXPECT_NEAR(riderRb->position().x, 8.0f, 1e-3f);
}

TEST_F(PhysicsBodyTest, InstantiatedCopiesGetTheirOwnBodiesAndColliders) {
    GameObject* shot = Obj("shot", {0, 0}, "Characters");
    AddBox(shot, {0.5f, 0.5f}, true);
    auto* rb = AddBody(shot, RigidbodyType2D::Kinematic);
    rb->SetVelocity({5, 0});
    GameObject* copy = Object::Instantiate(shot, Vector3(0, 3, 0), Quaternion::identity());
    auto* copyRb = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(copyRb, rb);
    EXPECT_EQ(copyRb->velocity(), Vector2(5, 0));
    EXPECT_TRUE(copy->GetComponent<BoxCollider2D>()->isTrigger());
    EXPECT_GT(copy->GetComponent<Collider2D>()->creationIndex(),
              shot->GetComponent<Collider2D>()->creationIndex());
    StepFixed(10);
    EXPECT_NEAR(copy->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 3})->gameObject(), copy);
    Object::Destroy(shot);
    StepFixed();
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({1.1f, 3}), nullptr);
}

TEST_F(PhysicsBodyTest, EngineResetRestoresThePhysicsSettings) {
    Physics2D::IgnoreLayerCollision(8, 9);
    Physics2D::SetQueriesHitTriggers(false);
    Physics2D::SetGravity({0, 0});
    LayerMask::SetLayerName(20, "Temp");
    AddBox(Obj("left", {0, 0}), {1, 1});
    Engine::ResetForTests();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(Physics2D::queriesHitTriggers());
    EXPECT_EQ(Physics2D::gravity(), Vector2(0, -9.81f));
    EXPECT_EQ(LayerMask::NameToLayer("Temp"), -1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

// Box2D's own step timer stands in for no clock: a step that takes 2 ms inside a callback reports
// none of it.
TEST(Box2DStepTimer, ReadsNoClockInsideTheLibrary) {
    struct SlowListener : b2ContactListener {
        void BeginContact(b2Contact*) override { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }
    } slow;
    b2World world({0, 0});
    world.SetContactListener(&slow);
    b2PolygonShape box;
    box.SetAsBox(1, 1);
    for (float x : {0.0f, 0.5f}) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(x, 0);
        world.CreateBody(&def)->CreateFixture(&box, 1.0f);
    }
    world.Step(1.0f / 60.0f, 8, 3);
    EXPECT_EQ(world.GetProfile().step, 0.0f);
    EXPECT_EQ(world.GetProfile().collide, 0.0f);
}
