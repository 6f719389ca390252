/*
 * Throws extending arms at a fighter in a stepped engine scene and checks what they do on the way
 * out and back. Burst arms strike a body, and their controller hands a list of angles to the arms
 * that are idle. The long arm catches a body without hurting it, drags it to the owner and reports
 * its return through a callback. Arms start inactive under the owner, and Expand begins a throw.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "combat/arms/TaongGBurstArm.h"
#include "combat/arms/TaongGLongArm.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;

namespace {

class ArmsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        owner = MakeFighter("Owner", {0, 0});
        // The target stands 2 units to the right, within the 3-unit reach MakeArm gives, and
        // \"Player\" matches the arm's hit tags.
        target = MakeFighter("Target", {2, 0}, WeaknessTriangle::Element::ROCK, 40, 100000, "Player");
        fist = MakeHitValues(100, {0.6f, 0.6f}, 0.0f);
    }

    // An arm object under the owner with its fist child; hidden until thrown.
    template <class TArm>
    TArm* MakeArm() {
        GameObject* go = GameObject::Create("Arm");
        go->transform()->SetParent(owner.go->transform(), false);
        auto* arm = go->AddComponent<TArm>();
        GameObject* hook = GameObject::Create("Fist");
        hook->transform()->SetParent(go->transform(), false);
        arm->hookTransform = hook->transform();
        arm->action = owner.action;
        // The arm gets a raw pointer; the fixture's shared pointer keeps the hit values alive for
        // the whole test.
        arm->fistHitValues = fist.get();
        arm->hitTags = {"Player"};
        arm->maxLength = 3.0f;
        go->SetActive(false);
        return arm;
    }

    template <class Pred>
    static bool ArenaStepUntil(Pred done, int maxFrames = 300) {
        // The condition is tested before each step, so one that already holds costs no frames.
        // After maxFrames the last result is returned and the caller's assertion fails.
        for (int i = 0; i < maxFrames && !done(); ++i) Step();
        return done();
    }

    Fighter<Character, CharacterAction, Vital> owner, target;
    std::shared_ptr<AttackHitValues> fist;
};

}  // namespace

TEST_F(ArmsTest, AFistStrikesABodyOncePerThrow) {
    auto* arm = MakeArm<TaongGBurstArm>();
    Step();
    // The fist passes over the body going out and coming back, yet the count rises by one. The
    // second throw shows that the record of struck bodies starts afresh.
    for (int throwCount = 1; throwCount <= 2; ++throwCount) {
        arm->Expand(0.0f, 4.0f);
        Step(150);  // out, 0.5 s at full length over the body, back
        EXPECT_FALSE(arm->isActive);
        EXPECT_EQ(target.action->reaction.count, throwCount);
    }
}

TEST_F(ArmsTest, ABurstWithMoreAnglesThanIdleFistsDropsTheRest) {
    GameObject* holder = GameObject::Create("Fists");
    auto* burst = holder->AddComponent<TaongGBurstController>();
    TaongGBurstArm* arms[3] = {MakeArm<TaongGBurstArm>(), MakeArm<TaongGBurstArm>(),
                               MakeArm<TaongGBurstArm>()};
    for (TaongGBurstArm* a : arms) burst->arms.emplace_back(a);
    Step();
    arms[1]->Expand(90.0f, 1.0f);  // out already
    // Angles go to idle arms in list order: 0 to the first, 180 to the third since the second is
    // busy, while 45 and 270 find no arm left.
    burst->Burst({0.0f, 180.0f, 45.0f, 270.0f});
    EXPECT_NEAR(arms[0]->targetPoint.x, 1.0f, 1e-5f);
    EXPECT_NEAR(arms[1]->targetPoint.y, 1.0f, 1e-5f) << "the busy fist keeps its throw";
    EXPECT_NEAR(arms[2]->targetPoint.x, -1.0f, 1e-5f);
}

// A caught fighter counts as airborne and flinching through the whole pull, and keeps 0.5 s of
// flinch once released; the arm then tells its owner it is back.
TEST_F(ArmsTest, ACaughtFighterIsHeldThroughThePullAndFlinchesHalfASecondAfter) {
    auto* arm = MakeArm<TaongGLongArm>();
    arm->maxLength = 5.0f;
    int ended = 0;
    arm->onEndLongArm = [&ended] { ++ended; };
    Step();
    arm->Expand(Vector2{1, 0}, 6.0f);
    // The catch comes while the arm is still going out; the pull is counted only after isExpanding
    // turns false.
    ASSERT_TRUE(ArenaStepUntil([&] { return !arm->dragHitboxes.empty(); }));
    EXPECT_EQ(arm->dragHitboxes.size(), 1u);
    EXPECT_EQ(target.action->reaction.count, 0) << "the long arm deals no damage";
    ASSERT_TRUE(ArenaStepUntil([&] { return !arm->isExpanding; }));
    int pulled = 0;
    while (arm->isActive) {
        Step();
        // The step that brings the arm home also releases the fighter, so the checks below must
        // not run for that frame.
        if (!arm->isActive) break;
        ++pulled;
        EXPECT_TRUE(target.movement->isAirborne());
        EXPECT_TRUE(target.action->isFlinching());
    }
    EXPECT_GT(pulled, 5);
    EXPECT_LT(target.go->transform()->position().x, 1.0f) << "dragged back to the owner";
    EXPECT_FALSE(target.movement->isAirborne());
    // Read in the very frame of release, before any later step can run the timer down.
    EXPECT_FLOAT_EQ(target.action->flinchTimer, 0.5f);
    EXPECT_EQ(ended, 1);
}
