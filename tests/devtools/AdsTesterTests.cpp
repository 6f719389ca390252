#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devtools/AdsTester.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/FakeRewardedAds.h"
#include "platform/Platform.h"
#include "services/AdMobManager.h"
#include "services/IronSourceInitializer.h"
#include "support/FoundFixture.h"
#include "ui/overlays/LoadingScreen.h"

using Steps = std::vector<platform::RewardedAds::Step>;

// The advert service as the ads tester's scene has it: the loading overlay, the manager and its
// initializer, with the first video loaded.
class AdsTesterTest : public FoundFixture {
protected:
    void SetUp() override {
        FoundFixture::SetUp();
        ads = &dynamic_cast<platform::FakeRewardedAds&>(platform::Platform::Ads());
        auto* loading = engine::GameObject::Create("Loading Screen")->AddComponent<LoadingScreen>();
        loading->panel = engine::GameObject::Create("Panel");
        loading->panel->transform()->SetParent(loading->transform(), false);
        loading->panel->SetActive(false);

        auto* object = engine::GameObject::Create("Ads Manager");
        object->AddComponent<AdMobManager>();
        object->AddComponent<IronSourceInitializer>()->appKey = "0a1b2c3d";
        Step(2);  // the SDK starts and its first video loads
        ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    }

    platform::FakeRewardedAds* ads = nullptr;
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
        tester->Clear();
        ads->QueueShow(script);
        tester->ShowTestAd();
        EXPECT_TRUE(LoadingScreen::IsVisible());
        Step(10);
        EXPECT_EQ(tester->logText->text(), line);
        EXPECT_FALSE(LoadingScreen::IsVisible());
        EXPECT_FALSE(AdMobManager::OnAdSwitched.Holds(*tester));
    }
    EXPECT_EQ(ads->Shows().back(), "overworld");
    AdMobManager::OnAdSwitched.Add([tester](const std::string& t) { tester->OnAdSwitched(t); }, *tester);
    AdMobManager::OnAdSwitched.Invoke("to video");
    EXPECT_EQ(tester->logText->text(), "\nFAILED! - 0\nSwitched! to video");
}
