#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "platform/FakeRewardedAds.h"
#include "platform/Platform.h"
#include "services/AdMobManager.h"
#include "services/IronSourceInitializer.h"
#include "support/AdsFixture.h"
#include "support/engine/EngineFixture.h"
#include "ui/overlays/LoadingScreen.h"

using Type = AdMobManager::RewardAdType;
using Steps = std::vector<platform::RewardedAds::Step>;
using Kind = platform::RewardedAds::StepKind;

namespace {

// A caller that keeps the contract: overlay up, its handlers in the slots, and every handler
// closes the overlay and takes all of them out again.
class RewardCaller : public engine::Component {
public:
    int granted = 0, failed = 0, closed = 0, opened = 0;

    void Ask(Type type = Type::VICTORY) {
        LoadingScreen::Show(0.7f);
        AdMobManager::OnAdFinished.Assign([this] { End(granted); }, *this);
        AdMobManager::OnAdFailed.Assign([this] { End(failed); }, *this);
        AdMobManager::OnAdClosed.Assign([this] { End(closed); }, *this);
        AdMobManager::OnAddOpen.Add([this] { ++opened; }, *this);
        AdMobManager::ShowRewardedAd(type);
    }

private:
    void End(int& count) {
        ++count;
        LoadingScreen::Close();
        AdMobManager::RemoveCallbacks(*this);
    }
};

}  // namespace

class AdMobManagerTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        caller = engine::GameObject::Create("Caller")->AddComponent<RewardCaller>();
        LoadFirstVideo();
    }

    RewardCaller* caller = nullptr;
};

TEST_F(AdMobManagerTest, EachKindShowsItsPlacementAndTestAdsShowTheTestUnit) {
    const std::pair<Type, const char*> placements[] = {
        {Type::VICTORY, "stage_clear"},      {Type::GAME_OVER, "game_over"},
        {Type::OVER_WORLD, "overworld"},     {Type::AREA_QUEST, "area_quest"},
        {static_cast<Type>(7), "overworld"}, {static_cast<Type>(-1), "overworld"}};
    std::vector<std::string> expected;
    for (auto [type, placement] : placements) {
        EXPECT_EQ(AdMobManager::GetPlacementId(type), placement);
        caller->Ask(type);
        EXPECT_EQ(AdMobManager::currentType, type);
        Step(8);
        expected.push_back(placement);
    }
    EXPECT_EQ(ads->Shows(), expected);

    manager->isTestAds = true;
    for (Type type : {Type::VICTORY, Type::AREA_QUEST}) {
        caller->Ask(type);
        Step(8);
        expected.push_back(AdMobManager::TEST_PLACEMENT);
    }
    EXPECT_EQ(ads->Shows(), expected);
    EXPECT_EQ(caller->granted, 8);
}

// However the SDK orders or repeats its events, a caller acts once per advert: a reward pays
// once, also when the close came first, as long as it comes within the frame after the close.
TEST_F(AdMobManagerTest, ACallerActsOncePerAdvert) {
    struct Case {
        const char* name;
        Steps script;
        int granted, failed, closed;
    };
    const Case cases[] = {
        {"rewarded", platform::FakeRewardedAds::Rewarded(), 1, 0, 0},
        {"rewarded twice",
         {{Kind::Opened}, {Kind::Rewarded}, {Kind::Rewarded}, {Kind::Closed}, {Kind::Rewarded}},
         1,
         0,
         0},
        {"closed before rewarded", platform::FakeRewardedAds::ClosedBeforeRewarded(), 1, 0, 0},
        {"rewarded a frame too late", {{Kind::Opened}, {Kind::Closed}, {Kind::Rewarded, 0.05}}, 0, 0, 1},
        {"closed without reward", platform::FakeRewardedAds::ClosedWithoutReward(), 0, 0, 1},
        {"show failed", platform::FakeRewardedAds::ShowFailed(), 0, 1, 0},
    };
    for (const Case& c : cases) {
        auto* one = engine::GameObject::Create(c.name)->AddComponent<RewardCaller>();
        ads->QueueShow(c.script);
        one->Ask();
        EXPECT_TRUE(LoadingScreen::IsVisible()) << c.name;
        Step(10);
        EXPECT_EQ(one->granted, c.granted) << c.name;
        EXPECT_EQ(one->failed, c.failed) << c.name;
        EXPECT_EQ(one->closed, c.closed) << c.name;
        EXPECT_FALSE(LoadingScreen::IsVisible()) << c.name;
        EXPECT_TRUE(AdMobManager::OnAdFinished.Empty() && AdMobManager::OnAddOpen.Empty()) << c.name;
    }
    // After all those shows each SDK event still reaches the manager once: opened and started
    // each open the advert once.
    caller->Ask();
    Step(10);
    EXPECT_EQ(caller->opened, 2);
    EXPECT_EQ(caller->granted, 1);
}

TEST_F(AdMobManagerTest, NoVideoFailsOnTheNextFrameWithoutAskingTheSdk) {
    ads->SetFill(false);
    Step();
    ASSERT_FALSE(ads->IsRewardedVideoAvailable());
    engine::Log::ClearEntries();

    caller->Ask(Type::GAME_OVER);
    EXPECT_EQ(caller->failed, 0);  // never inside the call
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no rewarded advert is available"));
    Step();
    EXPECT_EQ(caller->failed, 1);
    EXPECT_FALSE(LoadingScreen::IsVisible());
    EXPECT_FALSE(manager->IsAwaitingAnswer());
    EXPECT_TRUE(ads->Shows().empty());

    // The same when the SDK never started (a malformed application key).
    platform::Platform::InstallTestDoubles(DataPath());
    initializer->appKey = "NOTAKEY!";
    initializer->Init();
    Step(2);
    caller->Ask();
    Step();
    EXPECT_EQ(caller->failed, 2);
}

TEST_F(AdMobManagerTest, ASilentAdvertFailsAfterTheTimeoutEvenWithTimeStopped) {
    ads->QueueShow({{Kind::Opened, 30.0}, {Kind::Rewarded}, {Kind::Closed}});
    engine::Time::SetTimeScale(0.0f);  // the game-over screen may stop the game
    caller->Ask(Type::GAME_OVER);
    Step(60 * 19 + 50);
    EXPECT_EQ(caller->failed, 0);
    EXPECT_TRUE(LoadingScreen::IsVisible());
    Step(20);
    EXPECT_EQ(caller->failed, 1);
    EXPECT_FALSE(LoadingScreen::IsVisible());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no answer from the advert after 20 s"));

    // The late advert finds the slots empty.
    Step(60 * 12);
    EXPECT_EQ(caller->granted, 0);
    EXPECT_EQ(caller->failed, 1);
    EXPECT_TRUE(engine::Log::Contains("no finished handler"));
    engine::Time::SetTimeScale(1.0f);
}

// A long advert that opened in time is not cut short.
TEST_F(AdMobManagerTest, AnAnsweredAdvertHasNoTimeout) {
    ads->QueueShow({{Kind::Opened, 1.0}, {Kind::Rewarded, 35.0}, {Kind::Closed}});
    caller->Ask();
    Step(60 * 30);
    EXPECT_EQ(caller->failed, 0);
    Step(60 * 7);
    EXPECT_EQ(caller->granted, 1);
}

TEST_F(AdMobManagerTest, SlotsAssignAddAndDropTheirOwnersHandlers) {
    CallLog calls;
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B");
    AdMobManager::CallbackSlot<> slot;
    slot.Add([&] { calls.Add("a1"); }, *a);
    slot.Add([&] { calls.Add("b1"); }, *b);
    slot.Add([&] { calls.Add("a2"); }, *a);
    EXPECT_EQ(slot.Invoke(), 3);
    EXPECT_EQ(calls.Joined(), "a1 b1 a2");

    // A handler that removes its caller's others: they do not run in the same call.
    calls.Clear();
    slot.Assign([&] { calls.Add("b-first"); }, *b);
    slot.Add([&] { calls.Add("b-second"); }, *b);
    auto* first = engine::GameObject::Create("First");
    AdMobManager::CallbackSlot<> clearing;
    clearing.Add(
        [&] {
            calls.Add("x");
            clearing.Remove(*first);
        },
        *first);
    clearing.Add([&] { calls.Add("never"); }, *first);
    clearing.Invoke();
    slot.Invoke();
    EXPECT_EQ(calls.Joined(), "x b-first b-second");

    // A destroyed caller's handlers leave by themselves.
    calls.Clear();
    engine::Object::DestroyImmediate(b);
    EXPECT_TRUE(slot.Empty());
    EXPECT_EQ(slot.Invoke(), 0);
    EXPECT_TRUE(calls.lines.empty());
}

TEST_F(AdMobManagerTest, WaitingFlagNoManagerAndALaterCopy) {
    AdMobManager::isWaitingForAd = true;
    caller->Ask();
    Step(10);
    EXPECT_TRUE(ads->Shows().empty());
    EXPECT_EQ(caller->failed + caller->granted, 0);
    AdMobManager::CancelAd();
    EXPECT_FALSE(AdMobManager::isWaitingForAd);
    AdMobManager::RemoveCallbacks(*caller);

    // A second manager (the first scene loaded again) goes at once; adverts still pay once.
    auto* copy = engine::GameObject::Create("Ads Manager");
    copy->AddComponent<AdMobManager>();
    EXPECT_FALSE(copy->alive());
    EXPECT_EQ(AdMobManager::instance.get(), manager);
    caller->Ask();
    Step(10);
    EXPECT_EQ(caller->granted, 1);

    // Without a manager nothing would answer: the failure comes at once.
    engine::Object::DestroyImmediate(manager->gameObject());
    caller->Ask();
    EXPECT_EQ(caller->failed, 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no advert manager"));
}

TEST_F(AdMobManagerTest, TheInitializerForwardsPauseAndResume) {
    ASSERT_TRUE(ads->IsInitialized());
    platform::Platform::Device().RaiseApplicationPause(true);
    EXPECT_TRUE(ads->IsPaused());
    platform::Platform::Device().RaiseApplicationPause(false);
    EXPECT_FALSE(ads->IsPaused());
}
