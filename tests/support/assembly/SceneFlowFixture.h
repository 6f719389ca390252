#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/FixedWidthFontMetrics.h"
#include "platform/Platform.h"

class Initializer;

// The real game headless: a fresh in-memory save and temporary data folder, the service doubles,
// the clock held at a fixed local time, a 1080 x 1920 screen, and every scene of the game
// registered from the real design data. Frames are 1/60 s.
class SceneFlowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Step(int frames = 1);
    // Frames until `seconds` of frame time have passed.
    static void StepSeconds(float seconds);
    static bool RunUntil(const std::function<bool()>& pred, int maxFrames = 3000);

    // Loads "Initialization" as the app does.
    static void Boot();
    // A returning player (FTUX and First Play stored) booted until the hub is up and its loading
    // overlay gone; false when it does not get there.
    bool BootIntoHub();
    // A boot with the backend never answering, then stage 1-1 played on EASY through its
    // record (HARD with difficulty 2), as the difficulty menu plays it; false when its loading
    // does not end.
    bool BootIntoFirstStage(int difficulty = 0);
    // The screen, safe area and cut-outs of a built-in device profile ("phone", "notched", ...), with
    // the safe-area state cleared; call before booting.
    static void UseDeviceProfile(const std::string& name);
    // The boot's Initializer once it has started (null when none).
    static Initializer* CurrentInitializer();
    // Real time, at most 2 s: the backend double answers on its own thread.
    static bool WaitForBackend();

    static std::vector<std::string> LoadedScenes();
    static std::string ActiveScene();
    static bool IsLoaded(const std::string& scene);
    // Log lines (in order) that contain `fragment`.
    static std::vector<std::string> LogLines(const std::string& fragment);

    platform::MemoryKeyValueStore& Store() { return *doubles_.store; }
    platform::FakeBackend& Backend() { return *doubles_.backend; }
    const std::string& DataPath() const { return dataPath_; }

    platform::Platform::TestDoubles doubles_;

private:
    std::string dataPath_;
    engine::FixedWidthFontMetrics font_{0.5f, 1.0f};
};
