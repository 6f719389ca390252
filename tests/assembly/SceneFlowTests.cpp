// The scene loader, the toast and the wipe on the real first scenes.
#include "assembly/scenes/SceneData.h"
#include "core/settings/GlobalConstants.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/GameEventManager.h"
#include "flow/SceneLoaderMain.h"
#include "platform/DeviceProfile.h"
#include "platform/FakeBackend.h"
#include "progression/AchievementManager.h"
#include "stage/BattleScreenUI.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/LoadingWrapper.h"
#include "ui/overlays/Notif.h"
#include "ui/widgets/ResetButton.h"

namespace {

using engine::LoadSceneMode;
using Script = platform::FakeBackend::Script;

// "Initialization" up with its managers, the boot held (its backend never answers, so it would
// ask for the title only after 15 s).
class LoaderTest : public SceneFlowFixture {
protected:
    // Each test starts from the two scenes asserted here, with the boot making no scene request of
    // its own in the meantime. The script has to be set before Boot for that.
    void SetUp() override {
        SceneFlowFixture::SetUp();
        Backend().SetScript(Script::Never);
        Boot();
        Step();
        ASSERT_TRUE(SceneLoaderMain::instance);
        ASSERT_EQ(LoadedScenes(), (std::vector<std::string>{"Initialization", "Reward Screen"}));
    }
    // Takes a hidden overlay as the end of a request. It is also true before a request begins, so
    // wait on it only after one has been made.
    static bool RequestDone() { return !LoadingScreen::IsVisible(); }
};

// Log lines for loading and scene events for activation go into one list, so the comparison also
// proves that all four loads end before the first activation.
TEST_F(LoaderTest, StageRequestLoadsFourScenesInOrderBeforeActivatingThemAndCallsBackOnce) {
    const std::vector<std::string> four = {"Stage 1-1", "Battle Screen", "Victory Screen",
                                           "Game Over Screen"};
    std::vector<std::string> events;
    int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        // rfind with position 0 tests for a prefix: the message must begin with "scene " and
        // contain " loaded!" somewhere after it.
        if (e.message.rfind("scene ", 0) == 0 && e.message.find(" loaded!") != std::string::npos)
            events.push_back(e.message);
    });
    // Other scenes, such as the loader's container, are left out so that they do not disturb the
    // expected list.
    auto hook = engine::SceneManager::sceneLoaded.Add([&](engine::Scene s, LoadSceneMode) {
        if (std::find(four.begin(), four.end(), s.name()) != four.end())
            events.push_back("active " + s.name());
    });
    int calls = 0;
    SceneLoaderMain::OnLoadingDone.push_back([&] { ++calls; });

    SceneData::Main().firstLevelStage->easyLevel.Play();
    EXPECT_TRUE(LoadingScreen::IsVisible());
    ASSERT_TRUE(RunUntil(&LoaderTest::RequestDone, 120));
    // The sink and the hook hold references to local variables, so they must be taken off before
    // those go out of scope. Removing them here also keeps the second request out of events.
    engine::Log::RemoveSink(sink);
    engine::SceneManager::sceneLoaded.Remove(hook);

    EXPECT_EQ(events,
              (std::vector<std::string>{"scene Stage 1-1 loaded!", "scene Battle Screen loaded!",
                                        "scene Victory Screen loaded!", "scene Game Over Screen loaded!",
                                        "active Stage 1-1", "active Battle Screen", "active Victory Screen",
                                        "active Game Over Screen"}));
    // The two starting scenes are gone, and the container stays loaded beside the four requested
    // scenes.
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Loader Container", "Stage 1-1", "Battle Screen",
                                                        "Victory Screen", "Game Over Screen"}));
    EXPECT_EQ(ActiveScene(), "Stage 1-1") << "the first name listed, not the last one loaded";
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(BattleScreenUI::instance);
    EXPECT_TRUE(BattleScreenUI::instance->initialized);
    // The list is emptied once its callbacks have run, so a caller has to add its callback again
    // for every request.
    EXPECT_TRUE(SceneLoaderMain::OnLoadingDone.empty());

    // Again with the container already loaded: its leftovers go before any other scene unloads,
    // and the finished request's callbacks stay spent.
    engine::GameObject* leftover = engine::GameObject::Create("Leftover");
    engine::SceneManager::MoveGameObjectToScene(leftover,
                                                engine::SceneManager::GetSceneByName("Loader Container"));
    // The reference tests false once the object is destroyed, which lets the unload handler below
    // tell whether the leftover was still there.
    engine::Ref<engine::GameObject> leftoverRef(leftover);
    std::vector<std::string> unloads;
    auto unloaded = engine::SceneManager::sceneUnloaded.Add(
        [&](engine::Scene) { unloads.push_back(leftoverRef ? "before the leftover went" : "after"); });
    // No callback is added for this request, so calls must still be 1 at the end.
    SceneLoaderMain::instance->LoadSceneAsync(GlobalConstants::SCENE_NAME_OVERWORLD, LoadSceneMode::Single,
                                              true);
    ASSERT_TRUE(RunUntil(&LoaderTest::RequestDone, 120));
    engine::SceneManager::sceneUnloaded.Remove(unloaded);
    // The four scenes, then the container (the single load).
    EXPECT_EQ(unloads, std::vector<std::string>(5, "after"));
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Over World"}));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// Both requests are made before a frame passes, so the second arrives while the first is
// unfinished. The one callback must run once, not once per request.
TEST_F(LoaderTest, TwoRequestsAtOnceBothFinishWithoutUnloadingAnySceneTwice) {
    int calls = 0;
    SceneLoaderMain::OnLoadingDone.push_back([&] { ++calls; });
    SceneLoaderMain::instance->LoadSceneAsync(GlobalConstants::SCENE_NAME_OVERWORLD, LoadSceneMode::Single,
                                              true);
    SceneLoaderMain::instance->LoadSceneAsync(GlobalConstants::SCENE_NAME_OVERWORLD, LoadSceneMode::Single,
                                              true);
    // A fixed number of frames is used instead of RequestDone, because a hidden overlay would not
    // prove that both requests have ended.
    Step(240);
    // No unloads are counted here; the absence of error lines is what stands for no scene being
    // unloaded twice.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_FALSE(LoadingScreen::IsVisible());
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Over World"}));
    EXPECT_EQ(calls, 1);
}

TEST_F(LoaderTest, TheOverlaysBarShowsTheProgressAndMessageOnlyWhenAskedFor) {
    const LoadingScreen& screen = *LoadingScreen::instance;
    // The argument is the opacity of the overlay, read back below as the alpha of its colour.
    const LoadingWrapper wrapper(0.5f);
    wrapper.SetProgress(0.4f, "Saving");
    EXPECT_TRUE(wrapper.IsVisible());
    EXPECT_TRUE(screen.loadingBar->activeSelf());
    EXPECT_FLOAT_EQ(screen.loadingProgress->fillAmount(), 0.4f);
    EXPECT_EQ(screen.loadingText->text(), "Saving");
    EXPECT_FLOAT_EQ(screen.loadingOverlay->color().a, 0.5f);
    // Progress above the range is clamped: 3.0 fills the bar to 1.0.
    wrapper.SetProgress(3.0f, "Saved");
    EXPECT_FLOAT_EQ(screen.loadingProgress->fillAmount(), 1.0f);

    // Show without progress hides the bar again, even though SetProgress had switched it on.
    wrapper.Show();
    EXPECT_FALSE(screen.loadingBar->activeSelf());
    wrapper.Close();
    EXPECT_FALSE(wrapper.IsVisible());
}

class UnknownSceneTest : public LoaderTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

// A request is refused as a whole: one unknown name among known ones must keep the others from
// loading too. Its callbacks are discarded without being called, so they cannot fire for a later
// request.
TEST_P(UnknownSceneTest, RequestNamingAnUnknownSceneIsDroppedWithoutUnloadingOrHanging) {
    int dropped = 0;
    SceneLoaderMain::OnLoadingDone.push_back([&] { ++dropped; });
    // The overlay is checked after ten frames and must be hidden by then; a request left waiting
    // for the unknown scene would keep it up.
    SceneLoaderMain::instance->LoadSceneAsync(GetParam(), LoadSceneMode::Additive, true);
    Step(10);

    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "\"Nowhere\""));
    EXPECT_FALSE(LoadingScreen::IsVisible());
    EXPECT_EQ(dropped, 0);
    EXPECT_TRUE(SceneLoaderMain::OnLoadingDone.empty());
    EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Initialization", "Reward Screen"}))
        << "the player stays where they were";

    // The loader still works, and the dropped callback stays dropped.
    int next = 0;
    // Only the new callback may run. If the refused request had left its own in the list, dropped
    // would become 1 here.
    SceneLoaderMain::OnLoadingDone.push_back([&] { ++next; });
    SceneLoaderMain::instance->LoadSceneAsync(GlobalConstants::SCENE_NAME_OVERWORLD, LoadSceneMode::Single,
                                              true);
    ASSERT_TRUE(RunUntil(&LoaderTest::RequestDone, 120));
    EXPECT_EQ(ActiveScene(), "Over World");
    EXPECT_EQ(next, 1);
    EXPECT_EQ(dropped, 0);
}

// The second request puts the unknown name between two known ones, so checking only the first or
// last name would not be enough.
INSTANTIATE_TEST_SUITE_P(Requests, UnknownSceneTest,
                         ::testing::Values(std::vector<std::string>{"Nowhere"},
                                           std::vector<std::string>{"Stage 1-1", "Nowhere",
                                                                    "Battle Screen"}));

// The helpers read through Notif::instance at every call, so it must exist before any of them is
// used.
class ToastTest : public LoaderTest {
protected:
    // This flag is what the toast has been asked to do, while State is where its animation stands.
    // The two can differ for some frames, as right after a change of text.
    static bool Visible() { return Notif::instance->notifAnimator->GetBool("visible"); }
    static std::string Text() { return Notif::instance->notifText->text(); }
    static std::string State() {
        return std::string(Notif::instance->notifAnimator->GetCurrentAnimatorStateInfo().name);
    }
    // Below the top edge's centre.
    static float ToastY() {
        // The position is relative to the anchor and falls as the toast comes down: about -200
        // when shown and 140 when hidden.
        return engine::GameObject::Find("Notif/Toast Anchor/Toast")->transform()->localPosition().y;
    }
};

TEST_F(ToastTest, SameTextRestartsTheTimeAndAnotherTextSlidesInAgain) {
    ASSERT_TRUE(Notif::instance);
    Notif::Show("NOT ENOUGH GEMS", 1.0f);
    EXPECT_FALSE(Visible()) << "shown at the end of the frame";
    Step();
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Text(), "NOT ENOUGH GEMS");
    StepSeconds(0.5f);
    EXPECT_NEAR(ToastY(), -200.0f, 1.0f) << "slid in";

    // The same text again: it stays up and hides 1 s after the second call.
    Notif::Show("NOT ENOUGH GEMS", 1.0f);
    EXPECT_TRUE(Visible());
    // The checks fall 0.9 s and 1.1 s after the second call, on either side of its 1 s. Had the
    // time not restarted, the toast would already be gone at the first check.
    StepSeconds(0.9f);
    EXPECT_TRUE(Visible()) << "1.4 s after the first call";
    StepSeconds(0.2f);
    EXPECT_FALSE(Visible());
    StepSeconds(0.5f);
    EXPECT_NEAR(ToastY(), 140.0f, 1.0f) << "slid out";

    // Another text while one is up: dropped at once, then in again with the new text.
    Notif::Show("NOT ENOUGH GEMS", 1.0f);
    StepSeconds(0.5f);
    // The text changes and the flag drops within the call itself; the flag comes back in a later
    // frame.
    Notif::Show("NOT ENOUGH GOLD", 1.0f);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Text(), "NOT ENOUGH GOLD");
    // Starts with the current state and then records changes only, so "Show", "Hide", "Show"
    // proves the toast really left. One that merely swapped its text would give a single "Show".
    std::vector<std::string> states{State()};
    for (int i = 0; i < 30; ++i) {
        Step();
        if (State() != states.back()) states.push_back(State());
    }
    EXPECT_EQ(states, (std::vector<std::string>{"Show", "Hide", "Show"}));
    EXPECT_TRUE(Visible());
    // Part of the second has already passed during the thirty frames, so one more second goes
    // beyond the end.
    StepSeconds(1.0f);
    EXPECT_FALSE(Visible());
}

}  // namespace

namespace platform {
// Has to be in the namespace of DeviceProfile for GoogleTest to find it, which is why the unnamed
// namespace is closed above and opened again below.
void PrintTo(const DeviceProfile& profile, std::ostream* os) {
    *os << profile.name;
}
}  // namespace platform

namespace {

// Built on SceneFlowFixture and not LoaderTest, whose SetUp would boot before the test could set
// the screen size.
class ToastProfileTest : public SceneFlowFixture,
                         public ::testing::WithParamInterface<platform::DeviceProfile> {};

TEST_P(ToastProfileTest, TheHiddenToastLiesWhollyAboveTheScreenAndTheShownOneWithinTheSafeArea) {
    const platform::DeviceProfile& profile = GetParam();
    // Set before Boot so that the scenes are built at the profile's size.
    engine::Screen::SetSize(profile.width, profile.height);
    Boot();
    Step(2);
    auto* toast = static_cast<engine::RectTransform*>(
        engine::GameObject::Find("Notif/Toast Anchor/Toast")->transform());
    // Corner 0 is the bottom left. With y growing upwards, a bottom edge at or above the screen's
    // height means no part of the toast shows.
    EXPECT_GE(toast->worldCorners()[0].y, static_cast<float>(profile.height)) << "its bottom edge";

    Notif::Show("NOT ENOUGH GEMS", 1.0f);
    StepSeconds(0.5f);
    // Corner 1 is the top left. Together with the bottom edge below, this keeps the toast's full
    // height inside the safe area.
    EXPECT_LE(toast->worldCorners()[1].y, profile.safeArea.yMax()) << "its top edge";
    EXPECT_GE(toast->worldCorners()[0].y, profile.safeArea.y);
}

// Runs once for each built-in profile, with the profile's name as part of the test's name.
INSTANTIATE_TEST_SUITE_P(Profiles, ToastProfileTest, ::testing::ValuesIn(platform::DeviceProfile::BuiltIn()),
                         [](const auto& info) { return info.param.name; });

TEST_F(SceneFlowFixture, WipeClearsEveryKeyAndStaticStateKeepsDataFilesAndBootsAfresh) {
    Boot();
    ASSERT_TRUE(WaitForBackend());
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "Title Screen" && !LoadingScreen::IsVisible(); }, 60));

    // From here on, state is planted in each place the wipe is checked against: stored keys, a
    // data file, a listener, a static amount and a pending callback. Only the data file may
    // survive.
    Store().SetInt(GlobalConstants::PLAYER_PREFS_FTUX, 1);
    Store().SetInt(GlobalConstants::PLAYER_PREFS_1ST_PLAY, 1);
    Store().SetString(
        "CHARACTERS0",
        R"({"id":0,"characterName":"TAVRIN","unlocked":true,"currentLevel":7,"currentLevelCap":10})");
    ASSERT_TRUE(platform::Platform::Folder().WriteInt("freeGachaDate.dat", 42));
    GameEventManager::RegisterDeathEvent([](Character&) {});
    AchievementManager::temporaryEarnedGold = 50;
    int stale = 0;
    SceneLoaderMain::OnLoadingDone.push_back([&] { ++stale; });
    ASSERT_EQ(GameEventManager::ListenerCount(), 2u);  // the hub's own and this one

    // The starting values differ from the expected zeros, so the checks also fail if the hook
    // never runs.
    std::size_t keysAtBoot = 99, listenersAtBoot = 99, callbacksAtBoot = 99;
    int goldAtBoot = -1;
    bool managersGone = false;
    // The counts are taken at the moment "Initialization" loads again. Read later, they could
    // include what the new boot adds itself, such as the hub's own listener.
    auto hook = engine::SceneManager::sceneLoaded.Add([&](engine::Scene s, LoadSceneMode) {
        if (s.name() != "Initialization") return;
        keysAtBoot = Store().Size();
        listenersAtBoot = GameEventManager::ListenerCount();
        callbacksAtBoot = SceneLoaderMain::OnLoadingDone.size();
        goldAtBoot = AchievementManager::temporaryEarnedGold;
    });
    engine::GameObject::Create("Reset Button")->AddComponent<ResetButton>()->ConfirmReset();
    ASSERT_TRUE(RunUntil(
        [&] {
            // Evaluated at every poll while "Clean Scene" is active, so the last look counts. If
            // that scene is never seen, the flag stays false and the test fails.
            if (ActiveScene() == "Clean Scene") managersGone = !SceneLoaderMain::instance && !Notif::instance;
            return ActiveScene() == "Initialization";
        },
        10));
    // The hook refers to local variables and is no longer needed once the counts are taken.
    engine::SceneManager::sceneLoaded.Remove(hook);

    EXPECT_TRUE(managersGone) << "the persistent managers die with the rest";
    EXPECT_EQ(keysAtBoot, 0u);
    EXPECT_EQ(listenersAtBoot, 0u);
    EXPECT_EQ(callbacksAtBoot, 0u);
    EXPECT_EQ(goldAtBoot, 0);
    EXPECT_EQ(platform::Platform::Folder().ReadInt("freeGachaDate.dat"), 42) << "data-folder files stay";

    // A fresh install's boot: new managers, the title, and the route into the tutorial.
    Step();
    ASSERT_TRUE(WaitForBackend());
    // The stored FTUX value was 1 before the wipe. Reaching the tutorial, with 0 in the last
    // logged value, shows that the new boot no longer sees it.
    ASSERT_TRUE(
        RunUntil([] { return ActiveScene() == "Tutorial Stage" && !LoadingScreen::IsVisible(); }, 600));
    // The new boot has loaded scenes by now, so a callback that had outlived the wipe would have
    // had its chance to run.
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(LogLines("FTUX val: ").back(), "FTUX val: 0");
}

}  // namespace
