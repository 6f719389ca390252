#include <gtest/gtest.h>

#include "core/rules/TimeoutControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

struct Hazard {};
struct OtherHazard {};

// Timers read an injected clock so the cases can set "now" directly.
class TimeoutControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        Timeout::SetClock([this] { return now; });
        target = engine::GameObject::Create("Fighter");
    }
    void TearDown() override { engine::Engine::ResetForTests(); }
    std::shared_ptr<TypeTimeout> HazardTimer(float seconds) { return TypeTimeout::Of<Hazard>(seconds); }

    float now = 0.0f;
    engine::GameObject* target = nullptr;
};

}  // namespace

// Adding a 0.75 s timer while one of the same kind is running: it replaces a shorter remainder
// and leaves a longer one alone.
TEST_F(TimeoutControlTest, TheLongerRemainingTimeWins) {
    struct Case {
        float heldLength;
        float expectedLeft;
    };
    const Case cases[] = {{0.5f, 0.75f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        auto* fighter = engine::GameObject::Create("Fighter");
        now = 10.0f;
        TimeoutControl::AddTimeout(fighter, HazardTimer(c.heldLength));
        TimeoutControl::AddTimeout(fighter, HazardTimer(0.75f));
        EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(fighter, TypeTimeout(typeid(Hazard))), c.expectedLeft)
            << "held " << c.heldLength;
        EXPECT_EQ(fighter->GetComponent<TimeoutControl>()->timeouts.size(), 1u);
    }
}

TEST_F(TimeoutControlTest, TimeLeftRunsDownAndGoesNegative) {
    now = 1.0f;
    TimeoutControl::AddTimeout(target, HazardTimer(0.75f));
    now = 1.5f;
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, TypeTimeout(typeid(Hazard))), 0.25f);
    now = 3.75f;  // ran out 2 s ago: negative, which callers read as free
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, TypeTimeout(typeid(Hazard))), -2.0f);
    // A new timer of the kind replaces the spent one.
    TimeoutControl::AddTimeout(target, HazardTimer(0.75f));
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, TypeTimeout(typeid(Hazard))), 0.75f);
}

TEST_F(TimeoutControlTest, TimersMatchOnlyTheirOwnKindAndKey) {
    auto* boss = engine::GameObject::Create("Boss");
    auto* otherBoss = engine::GameObject::Create("Boss");
    TimeoutControl::AddTimeout(target, HazardTimer(1.0f));
    auto byId = std::make_shared<IDTimeout>("charge");
    byId->SetTime(2.0f);
    TimeoutControl::AddTimeout(target, byId);
    auto byBoss = std::make_shared<SpecificTimeout>(boss);
    byBoss->SetTime(3.0f);
    TimeoutControl::AddTimeout(target, byBoss);

    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, TypeTimeout(typeid(Hazard))), 1.0f);
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, TypeTimeout(typeid(OtherHazard))), 0.0f);
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, IDTimeout("charge")), 2.0f);
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, IDTimeout("slam")), 0.0f);
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, SpecificTimeout(boss)), 3.0f);
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, SpecificTimeout(otherBoss)), 0.0f);
    EXPECT_EQ(target->GetComponent<TimeoutControl>()->timeouts.size(), 3u);

    // An entry of a kind derived from IDTimeout is not an IDTimeout entry.
    struct LongIDTimeout : IDTimeout {
        using IDTimeout::IDTimeout;
    };
    auto derived = std::make_shared<LongIDTimeout>("long");
    derived->SetTime(5.0f);
    TimeoutControl::AddTimeout(target, derived);
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, IDTimeout("long")), 0.0f);
}

TEST_F(TimeoutControlTest, TargetsWithoutTimersAnswerZero) {
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, TypeTimeout(typeid(Hazard))), 0.0f);
    EXPECT_EQ(target->GetComponent<TimeoutControl>(), nullptr);
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(static_cast<engine::GameObject*>(nullptr), IDTimeout("x")),
                    0.0f);
    TimeoutControl::AddTimeout(static_cast<engine::GameObject*>(nullptr), HazardTimer(1.0f));  // no crash
}

// One timer shared by several targets (a hazard's tick) runs on each of them.
TEST_F(TimeoutControlTest, SharedTimerOnSeveralTargets) {
    auto* second = engine::GameObject::Create("Second");
    auto shared = HazardTimer(0.75f);
    TimeoutControl::AddTimeout(target, shared);
    TimeoutControl::AddTimeout(second, shared);
    now = 0.5f;
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(target, TypeTimeout(typeid(Hazard))), 0.25f);
    EXPECT_FLOAT_EQ(TimeoutControl::GetTimeout(second, TypeTimeout(typeid(Hazard))), 0.25f);
}

// Without an injected clock the timers follow the engine's scaled game time.
TEST(TimeoutClock, FollowsTheEnginesScaledTime) {
    engine::Engine::ResetForTests();
    auto* target = engine::GameObject::Create("Fighter");
    TimeoutControl::AddTimeout(target, TypeTimeout::Of<Hazard>(1.0f));
    engine::Engine::StepFrames(30, 0.01f);  // 0.3 s
    engine::Time::SetTimeScale(0.0f);
    engine::Engine::StepFrames(30, 0.01f);  // paused: no game time passes
    EXPECT_NEAR(TimeoutControl::GetTimeout(target, TypeTimeout(typeid(Hazard))), 0.7f, 1e-4f);
    engine::Engine::ResetForTests();
}
