/*
 * Plays scripted advert outcomes through the ads tester and compares the text it logs. A script is
 * queued, the tester asks for an advert, and stepping frames lets the outcome arrive while the
 * loading screen goes from visible to hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devtools/AdsTester.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/FakeRewardedAds.h"
#include "services/AdMobManager.h"
#include "support/AdsFixture.h"
#include "ui/overlays/LoadingScreen.h"

using Steps = std::vector<platform::RewardedAds::Step>;

// The advert service as the ads tester's scene has it.
class AdsTesterTest : public AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        LoadFirstVideo();
    }
};

TEST_F(AdsTesterTest, TheTesterLogsEachOutcome) {
    auto* tester = engine::GameObject::Create("Tester")->AddComponent<AdsTester>();
    tester->logText =
        engine::GameObject::CreateWith<engine::RectTransform>("Log")->AddComponent<engine::Text>();
    const std::pair<Steps, const char*> outcomes[] = {
        {platform::FakeRewardedAds::Rewarded(), "\nFINISHED! - 2"},
        {platform::FakeRewardedAds::ClosedWithoutReward(), ""},
        {platform::FakeRewardedAds::ShowFailed(), "\nFAILED! - 0"},
    };
    for (const auto& [script, line] : outcomes) {
        // Emptied first so that the comparison sees this outcome's line alone; closing without a
        // reward must leave it empty.
        tester->Clear();
        ads->QueueShow(script);
        tester->ShowTestAd();
        EXPECT_TRUE(LoadingScreen::IsVisible());
        Step(10);
        EXPECT_EQ(tester->logText->text(), line);
        EXPECT_FALSE(LoadingScreen::IsVisible());
        // The tester must have dropped its subscription once the advert ended.
        EXPECT_FALSE(AdMobManager::OnAdSwitched.Holds(*tester));
    }
    EXPECT_EQ(ads->Shows().back(), "overworld");
    // Subscribed again by hand for that reason. The last outcome's text was not cleared, so the
    // new line lands after it.
    AdMobManager::OnAdSwitched.Add([tester](const std::string& t) { tester->OnAdSwitched(t); }, *tester);
    AdMobManager::OnAdSwitched.Invoke("to video");
    EXPECT_EQ(tester->logText->text(), "\nFAILED! - 0\nSwitched! to video");
}
