/*
 * Steps projectiles and a FakeForce by chosen frame lengths and compares their motion with numbers
 * worked out from speed and time. The two projectiles run through the fixture's Step, while
 * FakeForce is mostly driven by its own Step, so the test can pick the time passed, even zero. The
 * pause case goes back to whole frames, because pausing acts through the time scale.
 */
#include <gtest/gtest.h>

#include "combat/fighter/FakeForce.h"
#include "combat/projectiles/AcceleratedProjectile.h"
#include "combat/projectiles/HomingProjectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class SteeringTest : public EngineFixture {};

TEST_F(SteeringTest, HomingTurnsTheShorterWayAtItsRotationSpeed) {
    GameObject* go = GameObject::Create("Fan");
    go->AddComponent<Rigidbody2D>();
    auto* homing = go->AddComponent<HomingProjectile>();
    homing->targetPosition = {-10, 0};  // straight behind a right-facing start
    // With no speed it stays at the origin, so the target remains exactly 180 degrees away for the
    // whole turn.
    homing->speed = 0.0f;
    Step(1, 0.25f);
    // 180 degrees to turn at 30 per second: not facing yet after 5.75 s, facing after 6.
    Step(22, 0.25f);
    EXPECT_LT(homing->direction.x, -0.5f);
    EXPECT_GT(Vector2::Angle(homing->direction, {-1, 0}), 1.0f);
    Step(2, 0.25f);
    EXPECT_NEAR(homing->direction.x, -1.0f, 1e-4f);
    EXPECT_NEAR(homing->direction.y, 0.0f, 1e-3f);
}

TEST_F(SteeringTest, AcceleratedRampsToItsEndSpeedAndStaysThere) {
    GameObject* go = GameObject::Create("Shot");
    auto* rb = go->AddComponent<Rigidbody2D>();
    auto* shot = go->AddComponent<AcceleratedProjectile>();
    shot->startSpeed = 2.0f;
    shot->endSpeed = 6.0f;
    shot->lerpDuration = 1.0f;
    // A quarter of the 1 s ramp gives 2 + (6 - 2) * 0.25 = 3; four such frames complete it at 6.
    Step(1, 0.25f);  // starts, first ramp step at the frame's end
    EXPECT_FLOAT_EQ(shot->direction.magnitude(), 3.0f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(shot->direction.magnitude(), 4.0f);
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(shot->direction.magnitude(), 6.0f);
    EXPECT_FALSE(shot->isRamping());
    Step(4, 0.25f);
    EXPECT_FLOAT_EQ(shot->direction.x, 6.0f);
    EXPECT_NEAR(rb->velocity().x, 6.0f, 1e-4f);
}

TEST_F(SteeringTest, FakeForceFallsPerStepAndBouncesWithDragAndBounciness) {
    GameObject* parent = GameObject::Create("Coin");
    GameObject* go = GameObject::Create("CoinVisual");
    go->transform()->SetParent(parent->transform());
    auto* f = go->AddComponent<FakeForce>();
    f->drag = 0.5f;
    f->bouncyness = 0.5f;
    go->transform()->SetLocalPosition({0, 1, 0});
    f->activeForce = {0, 0};
    f->Step(0.02f);  // default gravity (0, 1)
    EXPECT_FLOAT_EQ(f->activeForce.y, -0.02f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 1.0f);
    go->transform()->SetLocalPosition({0, 0.1f, 0});
    f->activeForce = {0.1f, -0.4f};
    // With no time passing gravity adds nothing, yet the force still moves the object: 0.1 - 0.4
    // is below the ground, so the height becomes 0. The bounce is 0.4 * 0.5 * 0.5 = 0.1 upward,
    // and drag halves x.
    f->Step(0.0f);  // lands this step
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(f->activeForce.x, 0.05f);
    EXPECT_FLOAT_EQ(f->activeForce.y, 0.1f);
    // A tiny bounce comes to rest.
    go->transform()->SetLocalPosition({0, 0.001f, 0});
    f->activeForce = {0.0f, -0.01f};
    f->Step(0.0f);
    EXPECT_EQ(f->activeForce, Vector2::zero());
    // Paused: no step.
    f->activeForce = {0, 1};
    Time::SetTimeScale(0.0f);
    Step(3);
    EXPECT_EQ(f->activeForce, Vector2(0, 1));
}

}  // namespace
