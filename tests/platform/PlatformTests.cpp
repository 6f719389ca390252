/*
 * Installs the platform's services in different ways and checks how they work together through the
 * static Platform. A desktop install reads or writes settings.json in the given folder and sets up
 * the store, device and adverts; Pump, called directly or by an engine frame, then delivers
 * callbacks and commits the store. Platform and the engine are shared by the whole process, so a
 * test that installs in this process ends with Platform::Reset(), and the two that step engine
 * frames also reset the engine. The file-size test works in a child process, because its limit
 * would hold for the rest of the run.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "CommittedValues.h"
#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "platform/FakeDevice.h"
#include "platform/FakeRewardedAds.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"

using namespace platform;

TEST(Platform, DesktopInstallUsesTheGivenFolderAndItsSettings) {
    TempFolder tmp;
    // The settings must be on disk before the install, which reads them.
    DataFolder pre(tmp.Path());
    ASSERT_TRUE(pre.WriteAllText("settings.json",
                                 R"({"ads": {"appKey": "0a1b2c3d", "placeholderSeconds": 1},
                                     "device": {"profile": "notched", "version": "2.1.0"}})"));
    Platform::InstallDesktop(tmp.Path());
    EXPECT_EQ(Platform::Folder().PersistentDataPath(), tmp.Path());
    auto* store = dynamic_cast<SqliteKeyValueStore*>(&Platform::Store());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->OnDisk());
    Platform::Store().SetInt("ENERGY", 5);
    EXPECT_TRUE(Platform::Folder().Exists("preferences.db"));
    EXPECT_EQ(Platform::Device().Model(), "Desktop Notched 1080x2340");
    EXPECT_EQ(Platform::Device().ApplicationVersion(), "2.1.0");

    // The app key comes from the settings file; the pump carries the advert to its end.
    ASSERT_TRUE(Platform::Ads().Init(Platform::Settings().adsAppKey));
    Platform::Pump(1.0);
    bool rewarded = false;
    Platform::Ads().AdRewarded.Add([&](const std::string&) { rewarded = true; });
    Platform::Ads().ShowRewardedVideo("overworld");
    // The advert lasts 1 second by the settings, so ten steps of 0.5 are ample; the bound ends the
    // test if no reward comes.
    for (int i = 0; i < 10 && !rewarded; ++i) Platform::Pump(0.5);
    EXPECT_TRUE(rewarded);
    Platform::Reset();
}

// The app's frame and the tests' frame are one: Engine::Tick alone delivers the services'
// callbacks, one step per frame, in the frame's last phase.
TEST(Platform, EveryEngineFrameDeliversTheServicesCallbacksInItsLastPhase) {
    TempFolder tmp;
    // Starts the frame count afresh; the frame numbers expected below depend on it.
    engine::Engine::ResetForTests();
    Platform::InstallTestDoubles(tmp.Path());
    ASSERT_TRUE(Platform::Ads().Init(Platform::Settings().adsAppKey));
    engine::Engine::StepFrames(2);
    ASSERT_TRUE(Platform::Ads().IsRewardedVideoAvailable());

    std::vector<std::string> seen;
    auto note = [&](const char* what) {
        seen.push_back(std::string(what) + " " + std::to_string(engine::Time::frameCount()) + " " +
                       engine::FramePhaseName(engine::Engine::currentPhase()));
    };
    Platform::Ads().AdOpened.Add([&] { note("opened"); });
    Platform::Ads().AdRewarded.Add([&](const std::string&) { note("rewarded"); });
    Platform::Ads().AdClosed.Add([&] { note("closed"); });
    // Shown between frames 2 and 3, so the opening is heard in frame 3; the five steps run to
    // frame 7, one past the closing.
    Platform::Ads().ShowRewardedVideo("overworld");
    engine::Engine::StepFrames(5);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"opened 3 Services", "rewarded 5 Services", "closed 6 Services"}));
    Platform::Reset();
    engine::Engine::ResetForTests();
}

TEST(Platform, MissingInstallNeverTouchesTheRealDataFolder) {
    Platform::Reset();
    engine::Log::ClearEntries();
    std::string path = Platform::Folder().PersistentDataPath();
    EXPECT_NE(path, DataFolder::DefaultPath());
    EXPECT_NE(path.find("klonders-"), std::string::npos);
    Platform::Store().SetInt("x", 1);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "stand-in"));
    std::error_code ec;
    // Reset first, so that no service still works in the folder when it is removed.
    Platform::Reset();
    std::filesystem::remove_all(path, ec);

    TempFolder tmp;
    auto doubles = Platform::InstallTestDoubles(tmp.Path());
    ASSERT_NE(doubles.ads, nullptr);
    // The pointers in doubles lead to the very objects Platform hands out, so a change made
    // through them acts on the installed services.
    EXPECT_EQ(&Platform::Ads(), doubles.ads);
    EXPECT_TRUE(Platform::Ads().Init(Platform::Settings().adsAppKey));
    doubles.device->SetInternetReachability(NetworkReachability::NotReachable);
    // Starts as true, so a callback that is not called fails the test as well.
    bool ok = true;
    Platform::RemoteConfig().FetchAsync(TimeSpan(), [&](bool r) { ok = r; });
    for (int i = 0; i < 60; ++i) Platform::Pump(0.016);
    EXPECT_FALSE(ok);  // the remote configuration sees the device offline
    Platform::Reset();
}

TEST(Platform, FirstDesktopStartWritesASettingsFileWithItsOwnAdvertKey) {
    TempFolder tmp;
    Platform::InstallDesktop(tmp.Path());
    ASSERT_TRUE(Platform::Folder().Exists("settings.json"));
    EXPECT_TRUE(RewardedAds::IsValidAppKey(Platform::Settings().adsAppKey));
    Platform::Reset();
}

// The store's open frame is committed by the frame's pump, and at once by a pause, a quit and a
// scene load (the app may be killed right after them).
TEST(Platform, PumpPauseQuitAndSceneLoadCommitTheStoresOpenFrame) {
    enum class Trigger { Pump, Pause, Quit, SceneLoad };
    for (Trigger trigger : {Trigger::Pump, Trigger::Pause, Trigger::Quit, Trigger::SceneLoad}) {
        SCOPED_TRACE(static_cast<int>(trigger));
        TempFolder tmp;
        engine::Engine::ResetForTests();
        // An empty scene, only there so that LoadScene has a target.
        engine::SceneManager::RegisterScene("Title Screen", 0, [](engine::Scene) {});
        Platform::TestDoubles doubles = Platform::InstallTestDoubles(tmp.Path());
        const std::string path = tmp / "preferences.db";
        // A real database takes the double's place, since the commit is looked for in its file.
        Platform::SetStore(std::make_unique<SqliteKeyValueStore>(path));
        Platform::Store().SetInt("ENERGY", 5);
        Platform::Store().SetInt("GEMS", 40);
        // CommittedValue is given the file and not the store; both values are still in the open
        // frame, so nothing is found yet.
        ASSERT_EQ(CommittedValue(path, "ENERGY"), std::nullopt);
        switch (trigger) {
            case Trigger::Pump:
                engine::Engine::StepFrames(1);  // the frame's services phase pumps
                break;
            case Trigger::Pause:
                // No frame is stepped here or for the quit: the commit has to happen inside the
                // call.
                doubles.device->RaiseApplicationPause(true);
                break;
            case Trigger::Quit:
                Platform::Device().RequestQuit();
                break;
            case Trigger::SceneLoad:
                engine::SceneManager::LoadScene("Title Screen");
                engine::Engine::StepFrames(1);
                break;
        }
        EXPECT_EQ(CommittedValue(path, "ENERGY"), "5");
        EXPECT_EQ(CommittedValue(path, "GEMS"), "40");
        Platform::Reset();
    }
    engine::Engine::ResetForTests();
}

// A broken file must not stop every start: it is kept aside and a fresh one takes its place.
TEST(Platform, ABrokenSettingsFileIsSetAsideAndWrittenAfreshWithAWarning) {
    TempFolder tmp;
    DataFolder pre(tmp.Path());
    const std::string broken = R"({"device": {"profile": "notched",})";
    ASSERT_TRUE(pre.WriteAllText("settings.json", broken));
    engine::Log::ClearEntries();
    Platform::InstallDesktop(tmp.Path());
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "settings.json.broken-"));

    std::vector<std::string> aside;
    for (const std::string& f : Platform::Folder().List())
        if (f.rfind("settings.json.broken-", 0) == 0) aside.push_back(f);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Platform::Folder().ReadAllText(aside[0]), broken) << "the person's file is kept as it was";
    EXPECT_TRUE(RewardedAds::IsValidAppKey(Platform::Settings().adsAppKey)) << "the fresh file is read";
    // The broken text asked for "notched"; the fresh file has the default, so nothing is salvaged
    // from the old one.
    EXPECT_EQ(Platform::Settings().deviceProfile, "phone");

    // The next start reads the fresh file quietly.
    engine::Log::ClearEntries();
    Platform::InstallDesktop(tmp.Path());
    EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "PlatformSettings"));
    Platform::Reset();
}

// A file-size limit does not kill the game at its next save: the write fails and the store
// keeps the changes in memory.
TEST(Platform, AFileSizeLimitFailsTheWriteInsteadOfEndingTheGame) {
    TempFolder tmp;
    // A lowered hard limit cannot be raised again without privilege, and a write past it can end
    // the process by SIGXFSZ, so a child takes the risk and reports by its exit code.
    const pid_t pid = ::fork();
    if (pid == 0) {
        engine::Log::SetEchoToStderr(false);
        Platform::InstallDesktop(tmp.Path());
        // 64 KiB is far below the 100 values of 4,000 bytes written next, 400,000 bytes in all.
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 100; ++i)
            Platform::Store().SetString("CHARACTERS" + std::to_string(i), std::string(4000, 'c'));
        Platform::Store().CommitFrame();
        auto* store = dynamic_cast<SqliteKeyValueStore*>(&Platform::Store());
        // Held means that the store has left the disk and still returns the last value whole;
        // _exit then skips the test framework's cleanup, which belongs to the parent.
        const bool held =
            store && !store->OnDisk() && Platform::Store().GetString("CHARACTERS99").size() == 4000;
        ::_exit(held ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the changes are not held in memory";
}
