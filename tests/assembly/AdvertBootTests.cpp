// The booted game's advert manager: made in the first scene, kept across scene changes, one copy
// however often the first scene loads.
#include "engine/core/GameObject.h"
#include "flow/SceneLoaderMain.h"
#include "platform/FakeRewardedAds.h"
#include "services/AdMobManager.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/LoadingScreen.h"

namespace {

TEST_F(SceneFlowFixture, TheAdvertManagerIsKeptFromTheFirstSceneOnAndPaysInALaterScene) {
    Boot();
    ASSERT_TRUE(WaitForBackend());
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Title Screen" && !LoadingScreen::IsVisible(); }, 900));
    ASSERT_TRUE(AdMobManager::instance);
    EXPECT_TRUE(doubles_.ads->IsInitialized());

    // The tutorial's way home loads the first scene again.
    SceneLoaderMain::instance->LoadSceneAsync("Initialization", engine::LoadSceneMode::Single, true);
    ASSERT_TRUE(
        RunUntil([] { return ActiveScene() == "Initialization" && !LoadingScreen::IsVisible(); }, 600));
    EXPECT_EQ(engine::Object::FindObjectsOfType<AdMobManager>().size(), 1u);
    ASSERT_TRUE(WaitForBackend());
    ASSERT_TRUE(
        RunUntil([] { return ActiveScene() == "Title Screen" && !LoadingScreen::IsVisible(); }, 1200));

    auto* caller = engine::GameObject::Create("Caller");
    int granted = 0;
    LoadingScreen::Show(0.7f);
    AdMobManager::OnAdFinished.Assign(
        [&] {
            ++granted;
            LoadingScreen::Close();
            AdMobManager::RemoveCallbacks(*caller);
        },
        *caller);
    AdMobManager::ShowRewardedAd(AdMobManager::RewardAdType::VICTORY);
    Step(10);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(doubles_.ads->Shows(), std::vector<std::string>{"stage_clear"});
    EXPECT_FALSE(LoadingScreen::IsVisible());
}

}  // namespace
