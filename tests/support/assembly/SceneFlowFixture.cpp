/*
 * Runs the whole game without a window and lets a test steer it frame by frame. SetUp replaces
 * platform, clock, screen and font, then registers the scenes; the boot helpers prepare the save
 * or the backend, start the game and step until a wanted state is reached. Two kinds of time are
 * in play: frames advance only when stepped, while the backend double answers on its own thread in
 * real time. The remaining helpers read back scenes and log lines.
 */
#include "support/assembly/SceneFlowFixture.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "assembly/Game.h"
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/Scenes.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/text/FontMetrics.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "flow/Initializer.h"
#include "hub/StageInfo.h"
#include "platform/DateTime.h"
#include "platform/DeviceProfile.h"
#include "platform/FakeBackend.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/safearea/SafeAreaUtility.h"

void SceneFlowFixture::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "klonders-flow-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dataPath_ = pattern;
    engine::Engine::ResetForTests();
    doubles_ = platform::Platform::InstallTestDoubles(dataPath_);
    platform::Clock::SetOverride(platform::DateTime(2026, 3, 10, 12, 0, 0));
    engine::UiSystem::Install();
    engine::Screen::SetSize(1080, 1920);
    engine::FontMetrics::SetDefault(&font_);
    // The design data may still be loaded from an earlier test in the same process, and is then
    // reused.
    if (!Game::designDataLoaded()) {
        ASSERT_TRUE(Game::LoadDesignData());
    }
    ASSERT_TRUE(Game::RegisterScenes());
    // Cleared last, so LogLines finds nothing that the setup itself logged.
    engine::Log::ClearEntries();
}

void SceneFlowFixture::TearDown() {
    engine::Engine::ResetForTests();
    // `font_` is a member of this fixture, so the default must be dropped before the fixture is
    // destroyed.
    engine::FontMetrics::SetDefault(nullptr);
    platform::Clock::ClearOverride();
    platform::Platform::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataPath_, ec);
}

void SceneFlowFixture::Step(int frames) {
    engine::Engine::StepFrames(frames, 1.0f / 60.0f);
}

void SceneFlowFixture::StepSeconds(float seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off: 0.33 s is 19.8 frames and
    // steps 20.
    Step(static_cast<int>(seconds * 60.0f + 0.5f));
}

bool SceneFlowFixture::RunUntil(const std::function<bool()>& pred, int maxFrames) {
    return engine::Engine::RunUntil(pred, maxFrames, 1.0f / 60.0f);
}

void SceneFlowFixture::Boot() {
    Game::Boot();
    Step(2);  // "Initialization" is built at the end of the first frame and starts in the second
}

bool SceneFlowFixture::BootIntoFirstStage(int difficulty) {
    // Set before booting, so that the boot's own request already meets the silent backend.
    Backend().SetScript(platform::FakeBackend::Script::Never);
    Boot();
    Step();
    StageInfo* stage = SceneData::Main().firstLevelStage;
    // The difficulty is passed on as given, but only 2 picks the hard record below; any other
    // value, 1 included, plays the easy one.
    GameManager::SetSelectedStageInfo(stage, difficulty);
    (difficulty == 2 ? stage->hardLevel : stage->easyLevel).Play();
    // Allows 120 frames, which is 2 s of frame time.
    if (!RunUntil([] { return !LoadingScreen::IsVisible(); }, 120)) return false;
    Step(2);
    return true;
}

bool SceneFlowFixture::BootIntoHub() {
    // Both marks must be in the store before Boot for the game to start as a returning player's.
    Store().SetInt("FTUX", 1);
    Store().SetInt("First Play", 1);
    Boot();
    // The real-time wait comes first because stepping frames does not wait for the backend's
    // thread. If it fails, no further frames are run.
    return WaitForBackend() && RunUntil([] {
               return IsLoaded(GlobalConstants::SCENE_NAME_OVERWORLD) && !LoadingScreen::IsVisible();
           });
}

void SceneFlowFixture::UseDeviceProfile(const std::string& name) {
    SafeAreaUtility::ResetStatics();
    // The result of Find is dereferenced unchecked, so `name` must be a known profile.
    const platform::DeviceProfile profile = *platform::DeviceProfile::Find(name);
    platform::Platform::Device().SetProfile(profile);
    engine::Screen::SetSize(profile.width, profile.height);
    engine::Screen::SetSafeArea(profile.safeArea);
    engine::Screen::SetCutouts(profile.cutouts);
}

Initializer* SceneFlowFixture::CurrentInitializer() {
    return engine::Object::FindObjectOfType<Initializer>();
}

bool SceneFlowFixture::WaitForBackend() {
    Initializer* init = CurrentInitializer();
    // Without a started Initializer, for example before Boot, this fails at once instead of
    // waiting.
    if (!init) return false;
    auto flag = init->firebaseDone;
    // Uses the steady clock because the platform clock is held at a fixed time.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!flag->load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Read once more, so an answer that arrives right at the deadline still counts.
    return flag->load();
}

std::vector<std::string> SceneFlowFixture::LoadedScenes() {
    std::vector<std::string> names;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
        names.push_back(engine::SceneManager::GetSceneAt(i).name());
    return names;
}

std::string SceneFlowFixture::ActiveScene() {
    return engine::SceneManager::GetActiveScene().name();
}

bool SceneFlowFixture::IsLoaded(const std::string& scene) {
    return engine::SceneManager::GetSceneByName(scene).isValid();
}

std::vector<std::string> SceneFlowFixture::LogLines(const std::string& fragment) {
    std::vector<std::string> lines;
    // Matching is by plain, case-sensitive substring, so an empty fragment returns every entry.
    for (const auto& e : engine::Log::Entries())
        if (e.message.find(fragment) != std::string::npos) lines.push_back(e.message);
    return lines;
}
