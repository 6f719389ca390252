#include <gtest/gtest.h>

#include <sstream>

#include "TempFolder.h"
#include "engine/util/Log.h"
#include "platform/DesktopRewardedAds.h"
#include "platform/EngineAnalytics.h"
#include "platform/FakeRewardedAds.h"
#include "platform/FakeSocial.h"
#include "platform/JsonRecord.h"

using namespace platform;

namespace {

// Records every advert event in order, as a caller's handlers would see them.
struct AdLog {
    std::vector<std::string> events;
    // The handlers hold a pointer to this object, so it must stay where it was built and outlive
    // any pump that raises events. A copy would leave them writing into the first one. The failure
    // text is dropped, so tests compare only that a show failed.
    explicit AdLog(RewardedAds& ads) {
        ads.AdOpened.Add([this] { events.push_back("opened"); });
        ads.AdStarted.Add([this] { events.push_back("started"); });
        ads.AdRewarded.Add([this](const std::string& p) { events.push_back("rewarded " + p); });
        ads.AdClosed.Add([this] { events.push_back("closed"); });
        ads.AdShowFailed.Add([this](const std::string&) { events.push_back("failed"); });
        ads.AvailabilityChanged.Add([this](bool a) { events.push_back(a ? "available" : "unavailable"); });
    }
};

}  // namespace

// Plays each scripted outcome on a fresh ad source and compares the whole event list, so a
// missing, extra or misplaced event fails. Callers must cope with a reward that comes before or
// after the close, which is why both orders are listed.
TEST(RewardedAds, ScriptedOrdersArriveOnLaterPumps) {
    struct Case {
        const char* name;
        std::vector<RewardedAds::Step> script;
        std::vector<std::string> expected;
    };
    // Each list begins with unavailable, because a show uses up the loaded advert, and ends with
    // available once the next one is ready. That holds for a failed show too.
    const Case cases[] = {
        {"rewarded",
         FakeRewardedAds::Rewarded(),
         {"unavailable", "opened", "started", "rewarded area_quest", "closed", "available"}},
        {"closed first",
         FakeRewardedAds::ClosedBeforeRewarded(),
         {"unavailable", "opened", "started", "closed", "rewarded area_quest", "available"}},
        {"show failed", FakeRewardedAds::ShowFailed(), {"unavailable", "failed", "available"}},
    };
    for (const auto& c : cases) {
        FakeRewardedAds ads;
        ASSERT_TRUE(ads.Init("0a1b2c3d"));
        // This pump makes the first advert available. The log is attached afterwards, so that
        // first change is not in the expected lists.
        ads.Pump(0.016);
        ASSERT_TRUE(ads.IsRewardedVideoAvailable()) << c.name;
        AdLog log(ads);
        ads.QueueShow(c.script);
        ads.ShowRewardedVideo("area_quest");
        EXPECT_TRUE(log.events.empty()) << c.name;  // nothing inside the call
        // Ten pumps leave room for the longest script, whose events may be spread over several of
        // them.
        for (int i = 0; i < 10; ++i) ads.Pump(0.016);
        EXPECT_EQ(log.events, c.expected) << c.name;
        EXPECT_EQ(ads.Shows(), std::vector<std::string>{"area_quest"});
    }
}

TEST(RewardedAds, NoFillBadKeyAndTheDesktopPlaceholder) {
    FakeRewardedAds noFill;
    noFill.SetFill(false);
    noFill.Init("0a1b2c3d");
    AdLog log(noFill);
    // Five seconds without fill must raise no event at all. The later comparison with a single
    // failed entry covers this, as the log was attached before these pumps.
    for (int i = 0; i < 5; ++i) noFill.Pump(1.0);
    EXPECT_FALSE(noFill.IsRewardedVideoAvailable());
    noFill.ShowRewardedVideo("game_over");
    noFill.Pump(0.016);
    EXPECT_EQ(log.events, std::vector<std::string>{"failed"});

    engine::Log::ClearEntries();
    // The key accepted above is eight lower-case hex digits. These break that shape by case, by
    // length (0a1b2c3 has seven characters and 0a1b2c3d9 has nine) or by using letters outside the
    // hex range.
    for (const char* key : {"", "0A1B2C3D", "0a1b2c3", "0a1b2c3d9", "zzzzzzzz"}) {
        FakeRewardedAds ads;
        EXPECT_FALSE(ads.Init(key)) << key;
        EXPECT_FALSE(ads.IsInitialized());
    }
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "application key"));

    // The placeholder advert rewards only after its few seconds of pump time.
    DesktopRewardedAds desktop(3.0);
    desktop.Init("0a1b2c3d");
    AdLog dlog(desktop);
    desktop.Pump(1.0);
    ASSERT_TRUE(desktop.IsRewardedVideoAvailable());
    desktop.ShowRewardedVideo("stage_clear");
    // Ten pumps of 0.25 make 2.5 seconds, short of the 3.0 given to the constructor, so there is
    // no reward yet. Four more reach 3.5 and bring exactly one. Quarter seconds add up exactly in
    // binary, so rounding cannot shift the boundary.
    for (int i = 0; i < 10; ++i) desktop.Pump(0.25);
    EXPECT_EQ(std::count(dlog.events.begin(), dlog.events.end(), "rewarded stage_clear"), 0);
    for (int i = 0; i < 4; ++i) desktop.Pump(0.25);
    EXPECT_EQ(std::count(dlog.events.begin(), dlog.events.end(), "rewarded stage_clear"), 1);
    // The close comes after the reward, by 3.75 seconds at the latest.
    desktop.Pump(0.25);
    EXPECT_EQ(dlog.events.back(), "closed");
    EXPECT_FALSE(desktop.IsShowing());
}

TEST(Social, InitLaterAnonymousIdKeptAndNeverLogged) {
    auto recorder = std::make_shared<AnalyticsRecorder>();
    FakeSocial social(recorder);
    // Initialisation takes half a second of pump time, so the first pump of 0.25 leaves it pending
    // and the second completes it.
    social.ScriptInit(0.5);
    bool inited = false;
    social.Init([&] { inited = true; });
    social.LogAppEvent("watch_ad", 1.0f, {{"type", "x"}});  // dropped: not initialised yet
    social.Pump(0.25);
    EXPECT_FALSE(social.IsInitialized());
    social.Pump(0.25);
    EXPECT_TRUE(inited);
    social.LogAppEvent("purchase", 0.99f, {{"currency", "USD"}});
    // Only the purchase is found. The earlier event was dropped for good and not queued until
    // initialisation finished.
    auto events = recorder->Events("social");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "purchase");
    EXPECT_FLOAT_EQ(static_cast<float>(*events[0].value), 0.99f);

    MemoryKeyValueStore store;
    // Cleared so that the search for the id at the end covers just what the two logins wrote.
    engine::Log::ClearEntries();
    std::string first, second;
    social.LogInAnonymously(store, [&](bool ok, const std::string& id) {
        EXPECT_TRUE(ok);
        first = id;
    });
    // Asked before the first login has been answered. Both must still yield the same 32-character
    // id, which is also the one kept in the store.
    social.LogInAnonymously(store, [&](bool, const std::string& id) { second = id; });
    social.Pump(0.016);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(store.GetString(Social::kAnonymousIdKey), first);
    EXPECT_FALSE(engine::Log::Contains(first));
}

TEST(Analytics, ThreeSinksRecordInMemoryAndAsJsonLines) {
    TempFolder tmp;
    DataFolder folder(tmp.Path());
    auto recorder = std::make_shared<AnalyticsRecorder>(folder);
    EngineAnalytics engineSink(recorder);
    FakeSocial social(recorder);
    // The social sink has to be initialised and pumped first, or its event below would be dropped
    // and missing from the file.
    social.Init();
    social.Pump(0.016);
    EXPECT_EQ(engineSink.LevelStart("stage 2-3", {{"difficulty", 2}}), EngineAnalytics::Result::Ok);
    EXPECT_EQ(engineSink.CustomEvent("beat_up_enemy", {{"type", "ROCK"}, {"name", "Grunt"}, {"boss", true}}),
              EngineAnalytics::Result::Ok);
    social.LogAppEvent("watch_ad", 1.0f, {{"type", "overworld"}});
    // Records straight into the shared recorder under a third sink name, with no value, since no
    // sink object for it is needed here.
    recorder->Record({"backend",
                      "event",
                      "Purchased",
                      std::nullopt,
                      {{"id", "gems_100"}, {"local price", "0.99"}, {"iso code", "USD"}},
                      {}});

    EXPECT_EQ(recorder->Count("engine", "stage 2-3"), 1);
    auto engineEvents = recorder->Events("engine");
    // Events filters by sink, so the social and backend entries are left out. Parameters keep
    // their types when recorded and are turned to text on request: 2 becomes "2" and true becomes
    // "true".
    ASSERT_EQ(engineEvents.size(), 2u);
    EXPECT_EQ(engineEvents[0].kind, "level_start");
    EXPECT_EQ(engineEvents[0].ParamText("difficulty"), "2");
    EXPECT_EQ(engineEvents[1].ParamText("boss"), "true");

    auto text = folder.ReadAllText(AnalyticsRecorder::kFileName);
    ASSERT_TRUE(text.has_value());
    std::istringstream lines(*text);
    std::string line;
    std::vector<std::string> sinks;
    // Every line must parse by itself as JSON. The sink names collected in file order show that
    // one file holds all sinks in the order the events were recorded.
    while (std::getline(lines, line)) {
        auto j = ParseJson(line, "analytics line");
        ASSERT_TRUE(j.has_value()) << line;
        sinks.push_back((*j)["sink"].get<std::string>());
    }
    EXPECT_EQ(sinks, (std::vector<std::string>{"engine", "engine", "social", "backend"}));
    // Compared with the raw text, because a parsed object need not keep its keys in written order.
    // Keys containing spaces must come through unchanged.
    EXPECT_NE(text->find(R"("params":{"id":"gems_100","local price":"0.99","iso code":"USD"})"),
              std::string::npos);
}
