#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "shell/AppOptions.h"

namespace app {

class DeviceClock;
class HeadlessBackend;
class InputScriptPlayer;
class LogEcho;
class SdlSide;
struct InputAction;

// The game's executable: sets up the platform (desktop services, device profile, screen),
// loads and checks the design data, registers the scenes and boots the first one, then runs
// the engine either in a window on the real clock at the quality level's frame rate, or
// headless at a fixed frame time as fast as it can. Prints the scenes it loads and what it did;
// every error line makes the exit code non-zero.
class App {
public:
    // Exit codes.
    static constexpr int kOk = 0;
    static constexpr int kErrors = 1;    // an error line was logged, or start-up stopped
    static constexpr int kBadUsage = 2;  // the command line or the input script is wrong

    struct Report {
        int frames = 0;
        double gameSeconds = 0;  // unscaled game time run
        double wallSeconds = 0;
        std::vector<std::string> scenesLoaded;
        int errorLines = 0;
        std::string screenshot;  // written file, empty when none
    };

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    int Run();
    const Report& report() const { return report_; }

    // Where the run's own lines go (stdout unless set).
    std::function<void(const std::string&)> print;

    // The scene booted when --scene names none: the game's first scene when it is registered,
    // else the engine demo.
    static std::string DefaultFirstScene();
    static constexpr const char* kFirstGameScene = "Initialization";

private:
    int Start();
    int RunHeadless();
    int RunWindow();
    void Finish();
    // Prints one of the run's own lines; a script's `wait line` sees it.
    void Say(const std::string& line);
    void Print(const std::string& line);  // the same, unseen by the script
    bool Screenshot(const std::string& path, int width, int height);
    int ExitCode() const;
    // The SDL half (loaded on first use); nothing, with one error line, when it cannot be loaded.
    SdlSide* Sdl();
    class WindowRun;
    // "FILE:LINE at T s" of a script action (T its time in the run; without it when unknown).
    std::string ScriptLine(const InputAction& action, std::optional<double> runTime) const;
    // The script actions a run that ended at `runSeconds` did not play in full, warned about.
    void WarnNotOver(double runSeconds);
    static void WarnPastTheRun(double runSeconds, const std::string& what, const std::string& consequence);
    // True when a script action went wrong; says why (the run then ends as a bad script).
    bool ScriptFailed();

    AppOptions options_;
    Report report_;
    double frameTime_ = 1.0 / 60.0;
    std::unique_ptr<DeviceClock> clock_;
    std::unique_ptr<InputScriptPlayer> player_;
    std::atomic<InputScriptPlayer*> scriptLines_{nullptr};  // the player, for log lines from any thread
    HeadlessBackend* headlessBackend_ = nullptr;            // owned by the platform
    std::vector<std::string> pendingShots_;                 // the script's screenshots due in this frame
    std::atomic<int> errorLines_{0};
    std::unique_ptr<LogEcho> echo_;
    int logSink_ = -1;
    engine::Engine::HandlerId drawHandler_ = 0;
    bool started_ = false;
    bool sdlFailed_ = false;
};

}  // namespace app
