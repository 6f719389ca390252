#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "platform/Platform.h"
#include "services/Analytics.h"

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
        platform::Platform::AnalyticsLog().Clear();
    }
    void TearDown() override {
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
    }
};

// Without a sink of its own the facade reports to the platform's engine analytics.
TEST_F(AnalyticsTest, ReportsReachTheEngineAnalytics) {
    auto* grunt = engine::GameObject::Create("Grunt")->AddComponent<Enemy>();
    grunt->element = WeaknessTriangle::Element::PAPER;
    Analytics::BeatUpEnemy(*grunt);
    Analytics::TotalGold(1200);
    Analytics::TotalGems(35);

    auto events = platform::Platform::AnalyticsLog().Events("engine");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, "custom");
    EXPECT_EQ(events[0].name, "beat_up_enemy");
    EXPECT_EQ(events[0].ParamText("type"), "PAPER");
    EXPECT_EQ(events[0].ParamText("name"), "Grunt");
    EXPECT_FALSE(events[0].HasParam("boss"));  // a regular enemy has no boss flag
    EXPECT_EQ(events[1].name, "total_gold");
    EXPECT_EQ(events[1].ParamText("count"), "1200");
    EXPECT_EQ(events[2].name, "total_gems");
    EXPECT_EQ(events[2].ParamText("count"), "35");
}

TEST_F(AnalyticsTest, AFailingSinkNeverReachesTheCaller) {
    Analytics::SetSink([](const std::string&, const std::vector<AnalyticsParameter>&) {
        throw std::runtime_error("service down");
    });
    EXPECT_NO_THROW(Analytics::TotalGold(1));
    Analytics::SetSink({});
    Analytics::TotalGold(2);
    EXPECT_EQ(platform::Platform::AnalyticsLog().Count("engine", "total_gold"), 1);
}
