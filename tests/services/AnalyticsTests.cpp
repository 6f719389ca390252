/*
 * Drives the analytics facade and reads back what it reported from the platform's log, which keeps
 * events under a channel name. General and stage events go to the "engine" channel unless a sink
 * has been set; purchases go to "backend" and, once the social SDK is initialised, to "social" as
 * well. Stage events also leave marks in the save store, which keep a repeat from being sent. The
 * fixture resets engine and platform around each test and starts it with an empty log, so the
 * exact counts hold.
 */
#include <gtest/gtest.h>

#include "core/save/DataManager.h"
#include "engine/core/Engine.h"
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
    Analytics::BeatUpEnemy(WeaknessTriangle::Element::PAPER, "Grunt", false);
    Analytics::TotalGold(1200);
    Analytics::TotalGems(35);

    auto events = platform::Platform::AnalyticsLog().Events("engine");
    // Asserted, not just expected, because the lines below index the list.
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
    // An empty sink brings the platform's analytics back. The count of 1 then belongs to
    // TotalGold(2): the report that met the throwing sink is lost, neither rerouted nor sent again
    // later.
    Analytics::SetSink({});
    Analytics::TotalGold(2);
    EXPECT_EQ(platform::Platform::AnalyticsLog().Count("engine", "total_gold"), 1);
}

// The three stage events go out once per chapter, stage and difficulty, marked in the store first.
TEST_F(AnalyticsTest, StageEventsAreSentOncePerDifficulty) {
    auto& log = platform::Platform::AnalyticsLog();
    log.Clear();
    // Six calls give four events. The second start and the second game over at difficulty 2 are
    // dropped, while the start at difficulty 0 has a mark of its own and goes out.
    Analytics::StageStart(2, 3, 2);
    Analytics::StageStart(2, 3, 2);
    Analytics::StageStart(2, 3, 0);
    Analytics::StageComplete(2, 3, 2);
    Analytics::StageGameOver(2, 3, 2);
    Analytics::StageGameOver(2, 3, 2);

    auto events = log.Events("engine");
    ASSERT_EQ(events.size(), 4u);
    const std::pair<const char*, const char*> expected[] = {
        {"level_start", "2"}, {"level_start", "0"}, {"level_complete", "2"}, {"level_fail", "2"}};
    for (std::size_t i = 0; i < events.size(); ++i) {
        // The step reached, such as level_start, is the event's kind; its name carries chapter and
        // stage, and the difficulty is a parameter.
        EXPECT_EQ(events[i].kind, expected[i].first);
        EXPECT_EQ(events[i].name, "stage 2-3");
        EXPECT_EQ(events[i].ParamText("difficulty"), expected[i].second);
    }
    // A mark's key is the step followed by chapter, stage and difficulty: StageStart(2, 3, 2) sets
    // "start 2-3-2". Changing this format would make saved marks unrecognised, and events already
    // sent would go out again.
    for (const char* key : {"start 2-3-2", "start 2-3-0", "complete 2-3-2", "game over 2-3-2"})
        EXPECT_EQ(DataManager::Store().GetString(key), "set") << key;
}

// A purchase reaches the backend always and the social SDK only once it is initialised.
TEST_F(AnalyticsTest, PurchasesReachTheBackendAndTheInitialisedSocialSdk) {
    auto& log = platform::Platform::AnalyticsLog();
    // Parsed from decimal text, so the backend can be given exactly "0.99". The social event
    // carries the price as a floating-point number, hence the tolerance in its check.
    const auto price = *platform::DecimalAmount::Parse("0.99");
    Analytics::Purchase("gems_100", price, "USD");
    ASSERT_EQ(log.Events("backend").size(), 1u);
    const auto bought = log.Events("backend")[0];
    EXPECT_EQ(bought.name, "Purchased");
    EXPECT_EQ(bought.ParamText("id"), "gems_100");
    EXPECT_EQ(bought.ParamText("local price"), "0.99");
    EXPECT_EQ(bought.ParamText("iso code"), "USD");
    EXPECT_TRUE(log.Events("social").empty());

    platform::Platform::Social().Init();
    // The SDK is asserted to be ready only after this pump, which gives the initialisation its
    // turn to finish.
    platform::Platform::Pump(0);
    ASSERT_TRUE(platform::Platform::Social().IsInitialized());
    Analytics::Purchase("gems_100", price, "USD");
    auto social = log.Events("social");
    // One event after two purchases: the one made before the SDK was ready is not sent to it
    // afterwards.
    ASSERT_EQ(social.size(), 1u);
    EXPECT_EQ(social[0].name, "fb_mobile_purchase");
    EXPECT_NEAR(social[0].value.value_or(0), 0.99, 1e-6);
    EXPECT_EQ(social[0].ParamText("fb_currency"), "USD");
}
