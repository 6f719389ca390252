/*
 * Flies test fighters through knock-up arcs and checks height, timing, drift and the outcome of
 * the landing. A test builds a curve with Arc, hands it over with Launch, steps frames of 0.02 s
 * and then reads the fighter's visual, movement, action and animator. OnInterrupted plays the part
 * of a hit in mid-air and holds the arc for the curve's pause. Each flight uses its own copy of
 * the curve, so a relaunch can start from the height already reached.
 */
#include <gtest/gtest.h>

#include "combat/feedback/CameraShakeController.h"
#include "combat/feedback/GameFlairController.h"
#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "core/rules/BezeirCurve.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "player/Player.h"
#include "support/FighterKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_kit;

namespace {

constexpr float kFrame = 0.02f;

BezeirCurve Arc(float duration, float pause, float peak = 2.0f,
                const ContinuousMovementData* drift = nullptr) {
    BezeirCurve c;
    c.data = std::make_shared<BezeirCurvePointsData>();
    c.data->points = {{0, 0}, {0.5f, peak * 2.0f}, {1, 0}};  // quadratic: the top is `peak` at t 0.5
    c.knockUpDuration = duration;
    c.pauseDuration = pause;
    c.movementData = drift;
    return c;
}

class KnockUpTest : public EngineFixture {
protected:
    void Frames(int n) { Step(n, kFrame); }
    static void Launch(Fighter& f, const BezeirCurve& curve) {
        f.knockUp->knockUpCurve = curve;
        f.knockUp->KnockUp();
    }
    // Frames until the arc ends (at most `limit`).
    int FlyToLanding(Fighter& f, int limit = 500) {
        // The limit of 500 frames is 10 s, far longer than the arcs flown here, so a flight that
        // does not end fails a later check instead of hanging the run.
        int n = 0;
        while (f.knockUp->isActive && n < limit) {
            Frames(1);
            ++n;
        }
        return n;
    }
    float Height(const Fighter& f) const { return f.visual->transform()->localPosition().y; }
};

TEST_F(KnockUpTest, FlightLastsItsDurationPlusEveryHitStop) {
    Fighter f = MakeFighter("Target", {0, 0});
    Frames(1);
    // 0.8 s of flight is 40 frames and each 0.1 s pause adds 5, so three hits should give 55
    // frames, or 1.1 s.
    Launch(f, Arc(0.8f, 0.1f));
    EXPECT_TRUE(f.knockUp->isActive);
    EXPECT_TRUE(f.movement->isAirborne());
    Frames(10);
    // Each round is 8 frames, 0.16 s: 0.1 s held, then about 0.06 s flying. The second group of 4
    // gets past the pause, so the next hit stops a moving arc and the pauses do not overlap.
    for (int hit = 0; hit < 3; ++hit) {
        f.knockUp->OnInterrupted();
        const float held = Height(f);
        Frames(4);  // inside the 0.1 s pause the arc holds
        EXPECT_FLOAT_EQ(Height(f), held);
        Frames(4);
    }
    const int total = 10 + 24 + FlyToLanding(f);
    EXPECT_NEAR(total * kFrame, 0.8f + 3 * 0.1f, 2.5f * kFrame);
    EXPECT_FALSE(f.movement->isAirborne());
    EXPECT_EQ(f.action->downCalls, 1);  // a living fighter lands down
    EXPECT_FLOAT_EQ(f.animator->GetFloat("knock up timer"), 0.0f);
    EXPECT_NEAR(Height(f), 0.0f, 1e-4f);
}

TEST_F(KnockUpTest, WithoutHitsTheArcPeaksMidwayAndLandsOnTime) {
    Fighter f = MakeFighter("Target", {0, 0});
    Frames(1);
    Launch(f, Arc(0.8f, 0.1f, 2.0f));
    Frames(20);  // 0.4 s: the top
    EXPECT_NEAR(Height(f), 2.0f, 0.02f);
    EXPECT_GT(f.animator->GetFloat("knock up timer"), 0.35f);
    EXPECT_NEAR((20 + FlyToLanding(f)) * kFrame, 0.8f, 2.5f * kFrame);
}

TEST_F(KnockUpTest, AJuggleContinuesFromTheCurrentHeight) {
    Fighter f = MakeFighter("Target", {0, 0});
    Frames(1);
    Launch(f, Arc(0.8f, 0.0f, 2.0f));
    Frames(20);
    const float top = Height(f);
    ASSERT_GT(top, 1.9f);
    // Only the first point is replaced by the current height. With the top at 2 the three heights
    // become 2, 2 and 0, which gives 2(1 - t x t): the fighter sinks from where it is instead of
    // rising again.
    Launch(f, Arc(0.8f, 0.0f, 1.0f));  // a sustain hit at the top
    EXPECT_FLOAT_EQ(f.knockUp->activeCurve.data->points[0].y, top);
    // The handed-in curve keeps its own start: the flight flew a copy.
    EXPECT_FLOAT_EQ(f.knockUp->knockUpCurve.data->points[0].y, 0.0f);
    Frames(1);
    EXPECT_GT(Height(f), top - 0.2f);  // no drop to the floor
    // The relaunch restarts the clock: a full 0.8 s from here, not the 0.4 s left of the first
    // arc.
    EXPECT_NEAR(FlyToLanding(f) * kFrame, 0.8f, 2.5f * kFrame);
    EXPECT_EQ(f.action->downCalls, 1);
}

TEST_F(KnockUpTest, InvulnerableForTheWholeFlightWhenAsked) {
    Fighter f = MakeFighter("Target", {0, 0});
    f.knockUp->isInvulnerableWhileKnockUp = true;
    Frames(1);
    f.action->invulnerableTimer = 0.5f;
    Launch(f, Arc(0.8f, 0.1f));
    // The running 0.5 s becomes the curve's 0.8 s, not the sum of 1.3 s, and the 0.1 s pause is
    // not counted in.
    EXPECT_FLOAT_EQ(f.action->invulnerableTimer, 0.8f);
    Fighter g = MakeFighter("Other", {5, 0});
    Frames(1);
    Launch(g, Arc(0.8f, 0.1f));
    EXPECT_FLOAT_EQ(g.action->invulnerableTimer, 0.0f);
}

TEST_F(KnockUpTest, ACurveWithoutPointsIsIgnored) {
    Fighter f = MakeFighter("Target", {0, 0});
    Frames(1);
    BezeirCurve none;
    none.knockUpDuration = 0.8f;
    Launch(f, none);
    EXPECT_FALSE(f.knockUp->isActive);
    f.knockUp->SetEnabled(false);
    Launch(f, Arc(0.8f, 0.1f));
    EXPECT_FALSE(f.knockUp->isActive);
}

// Puts a camera shake controller into the scene and reads its animator's `shake` flag, which tells
// whether a shake was set, not how many. The animator pointer is borrowed from the scene object.
class ShakeCounter {
public:
    explicit ShakeCounter() {
        GameObject* cam = GameObject::Create("Camera rig");
        animator_ = cam->AddComponent<Animator>();
        animator_->SetController(FacadeParameters());
        auto* shaker = cam->AddComponent<CameraShakeController>();
        shaker->animator = animator_;
    }
    bool Shaken() const { return animator_->GetBool("shake"); }

private:
    Animator* animator_;
};

TEST_F(KnockUpTest, DyingInMidAirEndsInTheDeathAnimationAndShakesTheCameraForAKlonder) {
    ShakeCounter shake;
    Fighter enemy = MakeFighter("Enemy", {0, 0});
    Fighter klonder = MakeFighter<Player>("Klonder", {4, 0}, "Player");
    Frames(1);
    // The durations keep the landings apart: the enemy's arc ends after about 20 frames and the
    // other after about 30, so the camera flag can be read in between.
    Launch(enemy, Arc(0.4f, 0.1f));
    Launch(klonder, Arc(0.6f, 0.1f));
    Frames(5);
    // Setting the flag by hand leaves the arc running; the landing has to notice the death and
    // choose the death animation instead of going down.
    enemy.action->isDead = true;
    klonder.action->isDead = true;
    klonder.movement->moveDirection = {1, 0};
    FlyToLanding(enemy);
    EXPECT_TRUE(enemy.animator->GetBool("death"));
    EXPECT_EQ(enemy.action->downCalls, 0);
    EXPECT_FALSE(shake.Shaken());  // an enemy's death does not shake
    FlyToLanding(klonder);
    EXPECT_TRUE(klonder.animator->GetBool("death"));
    EXPECT_EQ(klonder.action->downCalls, 0);
    EXPECT_TRUE(shake.Shaken());
    EXPECT_EQ(klonder.movement->moveDirection, Vector2::zero());  // idled
    // Its body stops now that it is no longer flying.
    Frames(2);
    EXPECT_EQ(klonder.rb->velocity(), Vector2::zero());
}

TEST_F(KnockUpTest, DriftAwayFromTheFacingAcceleratesAndHoldsDuringPauses) {
    ContinuousMovementData drift;
    drift.speed = 2.0f;
    drift.acceleration = 4.0f;
    drift.isTowardFacingDirection = false;
    Fighter f = MakeFighter("Target", {0, 0});
    Frames(1);
    f.character->isFlipped = true;  // faces left, toward an attacker on its left
    Launch(f, Arc(2.0f, 0.2f, 1.0f, &drift));
    Frames(25);                                    // 0.5 s
    EXPECT_NEAR(f.rb->velocity().x, 0.0f, 1e-4f);  // the frame pass stands it; the step drifts it
    f.movement->ImportantFixedUpdate();
    EXPECT_GT(f.rb->velocity().x, 0.0f);  // moving right, away from the attacker
    // The step taken by hand is the 26th, at 0.52 s: 2 + 4 x 0.52 = 4.08 units per second.
    EXPECT_NEAR(f.rb->velocity().x, 2.0f + 4.0f * (26 * kFrame), 0.05f);
    f.rb->SetVelocity({});  // undo the extra step taken by hand
    // About 2 x 0.5 + 2 x 0.25 = 1.5 units flown.
    EXPECT_NEAR(f.position().x, 1.5f, 0.1f);

    f.knockUp->OnInterrupted();
    const float x = f.position().x;
    const float acceleration = f.knockUp->totalAcceleration;
    // 5 frames are 0.1 s, half of the 0.2 s pause. The gathered acceleration must stand still too,
    // or the drift would resume faster than it stopped.
    Frames(5);
    EXPECT_NEAR(f.position().x, x, 1e-3f);
    EXPECT_FLOAT_EQ(f.knockUp->totalAcceleration, acceleration);
    // About 5 of these frames finish the pause; the other 5, at roughly 4 units per second, cover
    // about 0.4 units.
    Frames(10);
    EXPECT_GT(f.position().x, x + 0.2f);
}

TEST_F(KnockUpTest, ALaunchPlaysTheFlairsOfALivingOrADeadFighter) {
    GameObject* cam = GameObject::Create("Stage Camera");
    auto* flairs = GameObject::Create("Game Flair")->AddComponent<GameFlairController>();
    flairs->camera = cam->AddComponent<Camera>();
    auto zoom = [] {
        GameFlairValues v;
        v.flairType = GameFlairValues::Type::ZOOM;
        v.zoomValues.intensity = 1;
        v.zoomValues.duration = 5.0f;
        v.zoomValues.curve = AnimationCurve::Constant(0, 1, 1);
        GameFlairValuesContainer c;
        c.blendMode = GameFlairValuesContainer::BlendMode::ADDITIVE;
        c.linkedFlairs = {{{v}}};
        return c;
    };
    const GameFlairValuesContainer hurt = zoom(), fatal = zoom(), fatal2 = zoom();
    Fighter f = MakeFighter("Target", {0, 0});
    f.knockUp->selfKnockUpFlairs = {&hurt};
    // Two flairs here against one above let the count tell the lists apart: 1 + 2 = 3 after the
    // second launch, where the living list again would give 2 and both lists 4.
    f.knockUp->selfDeathKnockUpFlairs = {&fatal, &fatal2};
    Frames(1);
    Launch(f, Arc(0.4f, 0.1f));
    EXPECT_EQ(flairs->flairRoutines.size(), 1u);
    f.action->isDead = true;
    Launch(f, Arc(0.4f, 0.1f));
    EXPECT_EQ(flairs->flairRoutines.size(), 3u);
}

}  // namespace
