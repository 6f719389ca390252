/*
 * Moves fighters frame by frame and checks where they end up and which velocity their body is
 * given. Destinations, free walking, continuous movements and dodge rolls all end in that
 * velocity, and being busy, down, dead or paused decides whether it may be written. The frame pass
 * can stand a fighter still again, so some tests call the continuous movement check directly and
 * read the velocity straight after it. Expected distances follow from speed times the 0.02 s
 * frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/bounds/AreaBounds.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "player/PlayerMovement.h"
#include "support/FighterKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_kit;

namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame

class CharacterMovementTest : public EngineFixture {
protected:
    void Frames(int n) { Step(n, kFrame); }
    // The arena is a trigger box, so it marks an area without pushing bodies out; keeping fighters
    // inside is left to the movement code.
    void MakeArena(Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create("Arena");
        go->transform()->SetPosition(center);
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetIsTrigger(true);
        go->AddComponent<AreaBounds>();
    }
};

TEST_F(CharacterMovementTest, WalkingToADestinationStopsWithinATenth) {
    Fighter f = MakeFighter("Walker", {0, 0});
    f.movement->walkingSpeed = 1.0f;
    Frames(1);
    f.movement->SetTargetMovementDestination({3, 0, 0}, MovementState::WALKING);
    int frames = 0;
    // The limit of 400 frames, or 8 s, turns a fighter that never arrives into a failed check
    // instead of an endless loop.
    while (f.movement->targetMovementDestination && frames < 400) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(f.movement->targetMovementDestination);
    // The walk ends a tenth short of 3, so it covers 2.9 at speed 1: about 2.9 s, or 145 frames.
    EXPECT_NEAR(frames * kFrame, 2.9f, 0.05f);
    EXPECT_NEAR(f.position().x, 2.9f, 0.05f);
    EXPECT_EQ(f.movement->movementState, MovementState::WALKING);
    EXPECT_EQ(f.animator->GetInteger("movement speed"), 0);  // idle pose on arrival
    Frames(2);
    EXPECT_EQ(f.rb->velocity(), Vector2::zero());
}

TEST_F(CharacterMovementTest, DestinationSetWhileAttackingIsStoredClampedAndFollowedAfterwards) {
    MakeArena({0, 0}, {10, 4});
    Fighter f = MakeFighter("Attacker", {0, 0});
    f.movement->runningSpeed = 2.0f;
    Frames(1);
    f.action->attackTimer = 0.2f;
    f.movement->moveDirection = {1, 0};
    f.movement->SetTargetMovementDestination({20, 9, 0}, MovementState::RUNNING);
    // Busy: no Idle, so the free movement is kept; the point is clamped into the arena.
    EXPECT_EQ(f.movement->moveDirection, Vector2(1, 0));
    ASSERT_TRUE(f.movement->targetMovementDestination);
    // The arena reaches 5 to the right and 2 up, and the stored point lies 0.25 inside each edge:
    // 20 becomes 4.75 and 9 becomes 1.75.
    EXPECT_FLOAT_EQ(f.movement->targetMovementDestination->targetDestination.x, 4.75f);
    EXPECT_FLOAT_EQ(f.movement->targetMovementDestination->targetDestination.y, 1.75f);
    // The free movement is cleared by hand, so that any motion from here on comes from the stored
    // destination.
    f.movement->moveDirection = {};

    Frames(5);  // 0.1 s: still attacking
    EXPECT_NEAR(f.position().x, 0.0f, 1e-4f);
    EXPECT_TRUE(f.movement->targetMovementDestination);
    // That makes 0.5 s in all, of which 0.2 s went to the attack. About 0.3 s at speed 2 covers
    // some 0.6 along the diagonal, well past both limits.
    Frames(20);  // the attack timer has run out: it runs there now
    EXPECT_GT(f.position().x, 0.3f);
    EXPECT_GT(f.position().y, 0.1f);
    EXPECT_EQ(f.movement->movementState, MovementState::RUNNING);

    // Not busy: a new request idles first.
    f.movement->moveDirection = {0, 1};
    f.movement->SetTargetMovementDestination({0, 0, 0}, MovementState::WALKING);
    EXPECT_EQ(f.movement->moveDirection, Vector2::zero());
}

TEST_F(CharacterMovementTest, MovingByHandDropsTheDestinationAndADownFighterWaitsToFollowIt) {
    Fighter f = MakeFighter("Walker", {0, 0});
    f.movement->walkingSpeed = 1.0f;
    Frames(1);
    f.movement->SetTargetMovementDestination({3, 0, 0}, MovementState::WALKING);
    f.movement->Walk({0, 1});
    EXPECT_FALSE(f.movement->targetMovementDestination) << "walking";
    f.movement->SetTargetMovementDestination({3, 0, 0}, MovementState::WALKING);
    f.movement->Run({0, 1});
    EXPECT_FALSE(f.movement->targetMovementDestination) << "running";

    // Clears the direction left by Run, so that the fighter stands still while it is down.
    f.movement->Idle();
    f.movement->SetTargetMovementDestination({3, 0, 0}, MovementState::WALKING);
    f.action->downTimer = 0.2f;
    Frames(5);
    EXPECT_NEAR(f.position().x, 0.0f, 1e-4f) << "down";
    EXPECT_TRUE(f.movement->targetMovementDestination);
    // The fighter is up again after 0.2 s and has about 0.3 s left to walk at speed 1, enough to
    // pass 0.1.
    Frames(20);
    EXPECT_GT(f.position().x, 0.1f) << "up again, it walks there";
}

TEST_F(CharacterMovementTest, AnIdleDestinationIsDroppedOnTheNextPhysicsStepEvenWhileBusy) {
    Fighter f = MakeFighter("Idler", {0, 0});
    Frames(1);
    // Five seconds of attack keep the fighter busy throughout, so the drop cannot be put down to
    // the attack having ended.
    f.action->attackTimer = 5.0f;
    f.movement->SetTargetMovementDestination({2, 0, 0}, MovementState::IDLE);
    ASSERT_TRUE(f.movement->targetMovementDestination);
    Frames(1);
    EXPECT_FALSE(f.movement->targetMovementDestination);
    EXPECT_NEAR(f.position().x, 0.0f, 1e-5f);
}

TEST_F(CharacterMovementTest, NoVelocityIsWrittenWhilePaused) {
    Fighter f = MakeFighter("Paused", {0, 0});
    Frames(1);
    // Written to the body directly, as a marker: it must still be there after all the calls made
    // while time stands still.
    f.rb->SetVelocity({3, 0});
    Time::SetTimeScale(0.0f);
    f.movement->Move({0, 1, 0}, 5.0f);
    f.movement->MoveHorizontally(-2.0f);
    Frames(3);  // the frame pass too (standing would otherwise zero it)
    EXPECT_EQ(f.rb->velocity(), Vector2(3, 0));
    Time::SetTimeScale(1.0f);
    // The direction (0, 2) is brought to length 1 before the speed is applied, which gives 5 and
    // not 10.
    f.movement->Move({0, 2, 0}, 5.0f);
    EXPECT_EQ(f.rb->velocity(), Vector2(0, 5));
}

TEST_F(CharacterMovementTest, ADeadBodyStopsUnlessItIsFlying) {
    Fighter f = MakeFighter("Dead", {0, 0});
    Frames(1);
    f.action->isDead = true;
    f.movement->Move({1, 0, 0}, 4.0f);
    EXPECT_EQ(f.rb->velocity(), Vector2::zero());
    // Being airborne lifts the stop, so a fighter killed in mid-air can still be carried along.
    f.movement->SetAirborneTimer(0.5f);
    f.movement->Move({1, 0, 0}, 4.0f);
    EXPECT_EQ(f.rb->velocity(), Vector2(4, 0));
}

struct RollCase {
    float rotation, perspective, expectedSpeed;
};

TEST_F(CharacterMovementTest, DodgeRollSpeedFollowsThePerspective) {
    AnimationClip rollClip;
    rollClip.length = 0.4f;
    // The vertical part of the roll is shortened by the cosine of the perspective, the horizontal
    // part is not. At 45 degrees and perspective 60 this gives 10 x sqrt(0.5 + 0.5 x 0.25), about
    // 7.91.
    const RollCase cases[] = {
        {90.0f, 60.0f, 5.0f},   // straight up: 10 x cos 60
        {270.0f, 60.0f, 5.0f},  // straight down
        {0.0f, 60.0f, 10.0f},   // sideways at full speed
        {180.0f, 60.0f, 10.0f}, {45.0f, 60.0f, 10.0f * std::sqrt(0.5f + 0.5f * 0.25f)},
        {90.0f, 0.0f, 10.0f},  // a flat arena
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        Fighter f = MakeFighter("Roller", {0, 0});
        f.movement->dodgeSpeed = 10.0f;
        f.movement->perspectiveRotation = c.perspective;
        f.movement->dodgeRollClip = &rollClip;
        f.movement->dodgeMovementData.id = "dodge_roll";
        // Without a rotation of its own, the movement follows the fighter's current rotation,
        // which is set below.
        f.movement->dodgeMovementData.hasOwnRotation = false;
        Frames(1);
        f.movement->continuousMovementRotation = c.rotation;
        f.movement->DodgeRoll();
        EXPECT_NEAR(f.movement->dodgeMovementData.speed, c.expectedSpeed, 1e-4f);
        EXPECT_TRUE(f.movement->isDodgeRolling);
        EXPECT_EQ(f.movement->dodgeCount, 1);
        EXPECT_FLOAT_EQ(f.action->attackTimer, 0.4f);
        EXPECT_EQ(f.action->attackType, AttackType::DASH);
        EXPECT_TRUE(f.animator->GetBool("dodge roll"));
        // Removed at once, so that the next case's fighter does not share the spot with this one.
        Object::DestroyImmediate(f.go);
    }
}

TEST_F(CharacterMovementTest, TheRollClipsSharedAssetRunsOnTheFightersOwnRollSpeed) {
    ContinuousMovementData shared;  // what the roll clip's event names
    shared.id = "dodge_roll";
    shared.speed = 1.0f;
    shared.hasOwnRotation = false;
    Fighter f = MakeFighter("Roller", {0, 0});
    // This is a copy: the roll writes its speed into the fighter's own data, and the shared asset
    // keeps its 1.
    f.movement->dodgeMovementData = shared;
    f.movement->dodgeSpeed = 10.0f;
    f.movement->perspectiveRotation = 60.0f;
    Frames(1);
    f.action->SetAttackSpeed(2.0f, -1.0f);  // a fast attack the roll cuts short
    f.movement->continuousMovementRotation = 90.0f;
    f.movement->DodgeRoll();
    EXPECT_FLOAT_EQ(f.animator->speed(), 1.0f) << "the roll plays at its own speed";
    f.anim->StartContinuousMovement(&shared);
    // The event names the shared asset, yet the fighter's own data becomes active. Otherwise the
    // roll would move at 1 instead of 10 x cos 60 = 5.
    EXPECT_EQ(f.movement->activeContinuousMovement, &f.movement->dodgeMovementData);
    Frames(1);
    EXPECT_NEAR(f.rb->velocity().magnitude(), 0.0f, 1e-4f);  // the frame pass stands it still...
    f.movement->CheckContinuousMovement();
    EXPECT_NEAR(f.rb->velocity().y, 5.0f, 1e-4f);  // ...the physics step rolls it at 5 up
    EXPECT_NEAR(f.rb->velocity().x, 0.0f, 1e-4f);
    f.anim->EndDodgeRoll();
    EXPECT_FALSE(f.movement->isDodgeRolling);
    EXPECT_EQ(f.movement->activeContinuousMovement, nullptr);
}

TEST_F(CharacterMovementTest, ContinuousMovementMirrorsForALeftFacingFighterAndStaysInTheArena) {
    MakeArena({0, 0}, {4, 4});
    ContinuousMovementData dash;
    dash.id = "dash";
    dash.speed = 3.0f;
    dash.rotation = 0.0f;
    dash.acceleration = 5.0f;
    // The body is 1 wide and the arena ends at x = 2, so at 1.5 the fighter already touches the
    // right edge.
    Fighter f = MakeFighter("Dasher", {1.5f, 0}, "Enemy", {1, 1});
    Frames(1);
    f.character->isFlipped = true;
    f.movement->SetContinuousMovement(&dash);
    f.movement->CheckContinuousMovement();
    // One check adds one physics step of acceleration before the velocity is written. The sign is
    // reversed because rotation 0 points right and the fighter faces left.
    EXPECT_NEAR(f.rb->velocity().x, -(3.0f + 5.0f * Time::fixedDeltaTime()), 1e-4f);
    // Facing right it heads for the right wall and is held at the arena's edge.
    f.character->isFlipped = false;
    for (int i = 0; i < 60; ++i) {
        f.movement->CheckContinuousMovement();
        // Physics is run on its own here, without the frame pass, so nothing but the check writes
        // the velocity between steps.
        Physics2D::Simulate(Time::fixedDeltaTime());
    }
    // The loop ends on a physics step, so one more check is needed to bound the final position.
    f.movement->CheckContinuousMovement();
    EXPECT_LE(f.position().x, 1.5f + 1e-4f);
}

struct HorizontalCase {
    Vector2 direction;
    bool horizontal;
};

TEST_F(CharacterMovementTest, PlayerLooksForAGrabOnlyOnHorizontalMoves) {
    // A move counts as horizontal when its x is at least as large as its y, signs aside: (1, 1)
    // and (-2, 2) qualify, (0.2, 1) does not.
    const HorizontalCase cases[] = {
        {{0, 1}, false}, {{0, -3}, false},  {{1, 1}, true},
        {{-2, 2}, true}, {{1, 0.2f}, true}, {{0.2f, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction.ToString());
        Fighter f = MakeFighter<Character, PlayerMovement>("Klonder", {0, 0}, "Player");
        Frames(1);
        f.movement->Walk(c.direction);
        f.movement->Run(c.direction);
        // Walk and Run each look once, hence 2. The direction is stored as given, without being
        // shortened to length 1.
        EXPECT_EQ(f.action->grabChecks, c.horizontal ? 2 : 0);
        EXPECT_EQ(f.movement->moveDirection, c.direction);
        Object::DestroyImmediate(f.go);
    }
}

TEST_F(CharacterMovementTest, PlayerJumpIsInvulnerableForTheClipAndAirborneUntilItEnds) {
    AnimationClip jumpClip;
    jumpClip.length = 0.3f;
    Fighter f = MakeFighter<Character, PlayerMovement>("Klonder", {0, 0}, "Player");
    f.movement->jumpClip = &jumpClip;
    Frames(1);
    f.movement->Jump();
    EXPECT_FLOAT_EQ(f.action->invulnerableTimer, 0.3f);
    EXPECT_TRUE(f.movement->isAirborne());
    EXPECT_TRUE(f.movement->IsMoving());
    // 14 frames are 0.28 s, just short of the clip's 0.3 s; two more make 0.32 s and the jump is
    // over.
    Frames(14);
    EXPECT_TRUE(f.movement->isAirborne());
    Frames(2);
    EXPECT_FALSE(f.movement->isAirborne());
}

}  // namespace
