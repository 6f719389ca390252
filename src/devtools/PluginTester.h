#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}
class PluginTester;

// The plugin tester's advert side: it only notes that an advert is awaited (nothing reads it).
class PluginManager : public engine::Component {
public:
    static constexpr const char* kTestAdId = "test_rewarded";       // not used
    static constexpr const char* kTestAdId2 = "test_interstitial";  // not used

    engine::Ref<PluginTester> pluginTester;
    bool isTest = true;
    float timeOut = 10;
    bool isWaitingForAd = false;

    // With internet reachability, an advert is awaited.
    void TestRewardedAd();
    void TestInterstitialAd();
    void CancelAdsLoading() { isWaitingForAd = false; }

    KLONDERS_METHODS(PluginManager, engine::Component, {"TestRewardedAd", &PluginManager::TestRewardedAd},
                     {"TestInterstitialAd", &PluginManager::TestInterstitialAd},
                     {"CancelAdsLoading", &PluginManager::CancelAdsLoading})
};

// Developer buttons for the device plugins: a test notification and an advert, with what
// became of them written into `testResultText`.
class PluginTester : public engine::Component {
public:
    engine::Ref<PluginManager> pluginManager;
    engine::Ref<engine::Text> testResultText;

    // Withdraws and plans the test notification; an error is written as "Notif Error: ...".
    void ShowNotif();
    void TestWatchAd();
    // `text` and a line break, appended.
    void Log(const std::string& text);
    void Clear();

    KLONDERS_METHODS(PluginTester, engine::Component, {"ShowNotif", &PluginTester::ShowNotif},
                     {"TestWatchAd", &PluginTester::TestWatchAd}, {"Clear", &PluginTester::Clear})
};
