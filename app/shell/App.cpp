/*
 * Carries one run of the game from its options to an exit code. Start sets things up in an order
 * that matters (log sink, input script, clock, drawing side, platform, screen, design data,
 * scenes) and returns at the first thing that is wrong. Then either the headless loop ticks the
 * engine on a fixed frame time, or the SDL side runs the window's loop and calls back through a
 * WindowHost. Both take pictures in the draw phase, move the device clock and fill the same
 * report. Finish unhooks what Start hooked up.
 */
#include "shell/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <optional>
#include <thread>

#include "assembly/Game.h"
#include "assembly/scenes/SceneData.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/data/DataRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "menus/TitleScreenManager.h"
#include "platform/DataFolder.h"
#include "platform/DeviceProfile.h"
#include "platform/Platform.h"
#include "platform/SqliteKeyValueStore.h"
#include "shell/DemoScene.h"
#include "shell/DesignDataLoader.h"
#include "shell/DeviceClock.h"
#include "shell/HeadlessBackend.h"
#include "shell/InputScriptPlayer.h"
#include "shell/LogEcho.h"
#include "shell/SdlSide.h"
#include "stage/ArenaScene.h"

namespace app {

namespace {

std::string Fixed(double v, int digits = 2) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// Frames needed to cover the time, rounded up: at 60 frames/s, 1 s is 60 frames and 1.01 s is 61.
// The tiny subtraction keeps a quotient that rounding left just above 60 from becoming 61. A
// negative time gives 0.
int FramesFor(double seconds, double dt) {
    return std::max(0, static_cast<int>(std::ceil(seconds / dt - 1e-9)));
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

// Ends a run that Run did not; after a finished one, Finish returns at once.
App::~App() {
    Finish();
}

// Depends on the scenes being registered already, so Start asks after RegisterScenes.
std::string App::DefaultFirstScene() {
    return engine::SceneManager::IsRegistered(kFirstGameScene) ? kFirstGameScene : DemoScene::kName;
}

// Shows the line to the input script as well, whose waits may be waiting for it. Print leaves the
// script out, which is why the script's own reports go through Print.
void App::Say(const std::string& line) {
    if (player_) player_->NoteLine(line);
    Print(line);
}

void App::Print(const std::string& line) {
    if (print) {
        print(line);
    } else {
        // Flushed line by line, so that a reader on a pipe sees progress while the run goes on.
        std::fputs((line + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
}

// Names the place in the script, such as "taps.txt:12 at 3.50 s"; without a run time, just
// "taps.txt:12".
std::string App::ScriptLine(const InputAction& action, std::optional<double> runTime) const {
    return options_.inputFile + ":" + std::to_string(action.line) +
           (runTime ? " at " + Fixed(*runTime) + " s" : "");
}

void App::WarnNotOver(double runSeconds) {
    // A failed script says what went wrong; what it did not reach after that is no news.
    if (!player_ || !player_->Failure().empty()) return;
    for (const InputScriptPlayer::Unfinished& u : player_->NotOver()) {
        const InputAction& a = *u.action;
        WarnPastTheRun(runSeconds, ScriptLine(a, u.start),
                       a.kind == InputAction::Kind::Screenshot ? "no screenshot \"" + a.name + "\""
                                                               : "not played in full: " + a.text);
    }
}

void App::WarnPastTheRun(double runSeconds, const std::string& what, const std::string& consequence) {
    engine::Log::Warning("klonders: the run ends at " + Fixed(runSeconds) + " s, before " + what + "; " +
                         consequence);
}

// Says the failure on each call that finds one, so a loop has to end at the first true or the line
// repeats with every frame.
bool App::ScriptFailed() {
    if (!player_ || player_->Failure().empty()) return false;
    Say("klonders: " + player_->Failure());
    return true;
}

// Null when nothing can be drawn. The reason is logged the first time only, since screenshots may
// ask again many times.
SdlSide* App::Sdl() {
    std::string error;
    SdlSide* side = SdlSide::Get(error);
    if (!side && !sdlFailed_) {
        sdlFailed_ = true;
        engine::Log::Error("klonders: start-up stopped: nothing can be drawn: " + error);
    }
    return side;
}

int App::ExitCode() const {
    return errorLines_.load() > 0 ? kErrors : kOk;
}

// Help returns before Start, so there is nothing to undo. After that every result passes through
// Finish, a refused start included.
int App::Run() {
    if (options_.help) {
        Say(AppOptions::Usage());
        return kOk;
    }
    const auto wallStart = std::chrono::steady_clock::now();
    int rc = Start();
    if (rc == kOk) rc = options_.headless ? RunHeadless() : RunWindow();
    report_.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    report_.errorLines = errorLines_.load();
    // Logged errors turn a run that otherwise went well into kErrors; a code that already tells of
    // a failure is kept.
    if (rc == kOk) rc = ExitCode();
    Finish();
    return rc;
}

int App::Start() {
    // Set before anything else, so that Finish also cleans up after a start that stopped halfway.
    started_ = true;
    // The run echoes the log itself, without the developer lines no reader needs.
    engine::Log::SetEchoToStderr(false);
    echo_ = std::make_unique<LogEcho>(options_.verbose);
    // Runs for each log entry: echoes it, counts errors for the exit code, and offers the message
    // to the script once scriptLines_ has been set.
    logSink_ = engine::Log::AddSink([this](const engine::LogEntry& e) {
        echo_->Write(e);
        if (e.level == engine::LogLevel::Error) ++errorLines_;
        if (InputScriptPlayer* p = scriptLines_.load()) p->NoteLine(e.message);
    });

    // A wrong script is a wrong command line: refused before anything is set up.
    std::optional<InputScript> script;
    if (!options_.inputFile.empty()) {
        std::string error;
        script = InputScript::Load(options_.inputFile, error);
        if (!script) {
            Say("klonders: " + error);
            return kBadUsage;
        }
    }

    // Before the platform: its services may read the clock as they start.
    clock_ = std::make_unique<DeviceClock>(options_.now);
    if (options_.now) Say("device clock: " + clock_->Now().ToString() + " (--now); it runs on with the game");

    // SDL is loaded only for a run that draws; one that cannot draw stops before anything is set up.
    const bool draws =
        !options_.headless || !options_.screenshotFile.empty() ||
        (script && std::any_of(script->actions().begin(), script->actions().end(),
                               [](const InputAction& a) { return a.kind == InputAction::Kind::Screenshot; }));
    // Sdl() has logged the reason by now, so nothing more is said.
    if (draws && !Sdl()) return kErrors;
    if (!options_.headless) {
        if (const std::optional<std::string> why = Sdl()->NoDisplay()) {
            // A window nobody can see would run until it is killed.
            engine::Log::Warning("klonders: " + *why + "; running headless instead");
            // Run looks at this flag again after Start, so the change also decides which loop is
            // played.
            options_.headless = true;
        }
    }

    // The design data folder first: the platform's localisation reads from it.
    if (!options_.designDataDir.empty()) engine::DataRegistry::SetDesignDataDir(options_.designDataDir);
    // Read back rather than taken from the options, because no folder may have been given; the
    // messages below name the one in use.
    const std::string designDir = engine::DataRegistry::DesignDataDir();

    // Asked before anything is set up, so that each says one thing.
    if (!options_.deviceProfile.empty() && !platform::DeviceProfile::Find(options_.deviceProfile)) {
        std::string names;
        for (const platform::DeviceProfile& p : platform::DeviceProfile::BuiltIn())
            names += (names.empty() ? "" : ", ") + p.name;
        Say("klonders: unknown device profile \"" + options_.deviceProfile + "\" (" + names + ")");
        return kBadUsage;
    }
    // Two copies on one data folder would each overwrite the other's progress.
    const std::string dataFolder = platform::DataFolder(options_.dataDir).PersistentDataPath();
    // Used twice: before the platform is installed, and after, when the store has tried to open
    // its file.
    const auto secondCopy = [&] {
        Say("klonders: start-up stopped: another copy of the game is using the data folder " + dataFolder);
        return kErrors;
    };
    if (platform::SqliteKeyValueStore::HeldElsewhere(dataFolder + "/preferences.db")) return secondCopy();
    platform::Platform::InstallDesktop(options_.dataDir);
    // One that started in between is found by the store itself.
    if (auto* store = dynamic_cast<platform::SqliteKeyValueStore*>(&platform::Platform::Store())) {
        if (store->InUseElsewhere()) return secondCopy();
        if (!store->LockProblem().empty()) {
            Say("klonders: start-up stopped: " + store->LockProblem());
            return kErrors;
        }
    }
    Say("data folder: " + dataFolder);
    if (options_.headless) {
        // Its own recorder appends to the same analytics file as the others.
        auto recorder = std::make_shared<platform::AnalyticsRecorder>(platform::Platform::Folder());
        auto backend = std::make_unique<HeadlessBackend>(recorder);
        // The platform owns the backend from the next line on. This plain pointer is kept for
        // RunHeadless to call SettleAnswers, and is never deleted here.
        headlessBackend_ = backend.get();
        platform::Platform::SetBackend(std::move(backend));
    }
    platform::Device& device = platform::Platform::Device();
    // The profile and quality are chosen first, so that the screen size, safe area, cutouts and
    // frame rate read from the device afterwards follow them.
    if (!options_.deviceProfile.empty()) device.SelectProfile(options_.deviceProfile);
    if (options_.quality >= 0) device.SetQualityLevel(options_.quality);
    engine::Screen::SetSize(device.ScreenWidth(), device.ScreenHeight());
    engine::Screen::SetSafeArea(device.SafeArea());
    engine::Screen::SetCutouts(device.Cutouts());
    engine::Camera::SetScreenSize(device.ScreenWidth(), device.ScreenHeight());
    // With no size given the window is half the device's screen, so 1080x2340 opens as 540x1170,
    // and neither side goes below 16.
    if (!options_.sizeGiven) {
        options_.windowWidth = std::max(16, device.ScreenWidth() / 2);
        options_.windowHeight = std::max(16, device.ScreenHeight() / 2);
    }

    const DesignDataLoader::Result data = DesignDataLoader::LoadAll(designDir, engine::DataRegistry::Main());
    if (!data.ok()) {
        // Each problem was logged as an error line when it was found.
        Say("klonders: start-up stopped: the design data in " + designDir + " has " +
            std::to_string(data.problems.size()) + " problem(s), listed in the error lines");
        return kErrors;
    }
    Say("design data: " + std::to_string(data.files.size()) + " files from " + designDir);

    // Seeded before the first scene loads, so that random numbers drawn while loading follow the
    // seed too.
    if (options_.seed) engine::Random::InitState(*options_.seed);
    engine::UiSystem::Install();
    // Fingers come as touches from the window or the script; the mouse is not a second finger 0.
    engine::Input::SetMouseAsTouch(false);

    // At least 1, so the division below cannot be by zero. The frame time is worked out once, 1/60
    // s at 60 frames/s, and serves both the headless loop and a scripted window.
    const int fps = std::max(1, device.TargetFrameRate());
    frameTime_ = 1.0 / fps;

    if (script) {
        player_ = std::make_unique<InputScriptPlayer>(*script, frameTime_);
        // The script's own lines are not what its waits wait for.
        player_->onAction = [this](const InputAction& a, double t) {
            Print("input " + Fixed(t) + " s: " + a.text);
            // The shift is added to the clock's reading just for this line; nothing is moved here.
            if (a.kind == InputAction::Kind::Clock)
                Print("device clock: " + (clock_->Now() + a.shift).ToString() + " (" + ScriptLine(a, t) +
                      ")");
            // Only queued: a picture can be taken when a frame is drawn, so the draw phase
            // captures the list and empties it.
            if (a.kind == InputAction::Kind::Screenshot) pendingShots_.push_back(a.name);
        };
        player_->onWaitMet = [this](const InputAction& a, double t, double waited) {
            Print("input " + Fixed(t) + " s: met after " + Fixed(waited) + " s: " + a.text);
        };
        player_->Install();
        scriptLines_ = player_.get();
    }

    // The game's scenes, from the data just checked; the demo stays reachable with --scene.
    if (!Game::RegisterScenes()) {
        Say("klonders: start-up stopped: the game's scenes could not be built from " + designDir);
        return kErrors;
    }
    DemoScene::Register();
    // A scene named in the options wins over the default. Either must be registered by now, or the
    // run is refused with the names that are.
    const std::string first = options_.scene.empty() ? DefaultFirstScene() : options_.scene;
    if (!engine::SceneManager::IsRegistered(first)) {
        std::string names;
        for (const std::string& name : engine::SceneManager::RegisteredSceneNames())
            names += (names.empty() ? "\"" : ", \"") + name + "\"";
        Say("klonders: no scene named \"" + first + "\"; the scenes are " + names);
        return kBadUsage;
    }
    if (!options_.arena.empty()) {
        if (first != ArenaScene::kSceneName) {
            Say("klonders: --arena needs --scene Arena");
            return kBadUsage;
        }
        // Selected before the scene is loaded further down, and refused here if the name is
        // unknown, while the command line can still be blamed.
        if (!ArenaScene::SelectSetup(options_.arena)) {
            std::string names;
            for (const std::string& name : ArenaSetupData::Names())
                names += (names.empty() ? "\"" : ", \"") + name + "\"";
            Say("klonders: no arena setup named \"" + options_.arena + "\"; data/arena.json has " + names);
            return kBadUsage;
        }
    }
    if (!options_.stage.empty()) {
        StageInfo* stage = SceneData::Main().FindStage(options_.stage);
        if (!stage) {
            Say("klonders: no stage \"" + options_.stage + "\" in data/stages.json");
            return kBadUsage;
        }
        // Left in static fields because no title screen object exists yet; the first scene is
        // loaded at the end of Start.
        TitleScreenManager::launchStage = stage;
        TitleScreenManager::launchDifficulty = options_.difficulty;
    }
    // Added before the first load so that this one is reported too. The tag lets Finish remove the
    // handler, which holds `this`.
    engine::SceneManager::sceneLoaded.Add(
        [this](engine::Scene s, engine::LoadSceneMode mode) {
            report_.scenesLoaded.push_back(s.name());
            Say(std::string("scene loaded: ") + s.name() +
                (mode == engine::LoadSceneMode::Additive ? " (additive)" : ""));
        },
        this);
    if (first == kFirstGameScene)
        Game::Boot();  // the game's own entry: build index 0, alone
    else
        engine::SceneManager::LoadScene(first);
    return kOk;
}

// The report keeps the path of the last picture that was written. A failed capture leaves it as it
// was, and RunHeadless reads an empty path as no picture.
bool App::Screenshot(const std::string& path, int width, int height) {
    SdlSide* sdl = Sdl();
    if (!sdl || !sdl->Capture(path, width, height)) return false;
    report_.screenshot = path;
    Say("screenshot: " + path + " (" + std::to_string(width) + "x" + std::to_string(height) + ", " +
        Fixed(engine::Time::unscaledTime()) + " s)");
    return true;
}

int App::RunHeadless() {
    const double dt = frameTime_;
    int limit = 0;
    if (options_.frames >= 0) limit = options_.frames;
    // When both limits are given the shorter one counts: 100 frames and 1 s at 60 frames/s make a
    // run of 60.
    if (options_.seconds >= 0) {
        const int bySeconds = FramesFor(options_.seconds, dt);
        limit = options_.frames >= 0 ? std::min(limit, bySeconds) : bySeconds;
    }
    // Without --frames or --seconds a script's run lasts until it is over and 1 s more (its
    // waits bound it), and at least the default time and up to the screenshot.
    const bool untilScriptEnds = player_ && options_.frames < 0 && options_.seconds < 0;
    if (options_.frames < 0 && options_.seconds < 0) {
        double seconds = AppOptions::kDefaultHeadlessSeconds;
        if (options_.screenshotAt >= 0) seconds = std::max(seconds, options_.screenshotAt + dt);
        limit = FramesFor(seconds, dt);
    }
    // The longest a script may stretch the run, whatever its waits do.
    const int cap = FramesFor(InputScript::kMaxSeconds, dt);
    bool limitKnown = !untilScriptEnds;
    int shotFrame = -1;  // --at's frame
    if (!options_.screenshotFile.empty() && options_.screenshotAt >= 0 && limit > 0) {
        // Frames count from 0 and the draw comes after the frame's time has passed, so 1 s at 60
        // frames/s is frame 59, the sixtieth. Time 0 would give -1 and is raised to the first
        // frame.
        shotFrame = std::max(0, FramesFor(options_.screenshotAt, dt) - 1);
        if (shotFrame > limit - 1 && !untilScriptEnds) {
            WarnPastTheRun(limit * dt, "--at " + Fixed(options_.screenshotAt) + " s",
                           "the screenshot shows its last frame");
            shotFrame = limit - 1;
        }
    }
    const bool lastFrameShot = !options_.screenshotFile.empty() && options_.screenshotAt < 0;
    int frame = 0;
    // Drawn in the frame's draw phase, as the window would.
    drawHandler_ = engine::Engine::AddPhaseHandler(engine::FramePhase::Draw, [&, this] {
        // The handler sees `frame` and `limit` by reference, as they are at the moment of drawing.
        // While a script is still playing the limit moves, so the last frame cannot be told yet
        // and limitKnown holds the picture back.
        if (frame == shotFrame || (lastFrameShot && limitKnown && frame == limit - 1))
            Screenshot(options_.screenshotFile, options_.windowWidth, options_.windowHeight);
        for (const std::string& file : pendingShots_)
            Screenshot(file, options_.windowWidth, options_.windowHeight);
        pendingShots_.clear();
    });
    if (untilScriptEnds)
        Say("headless: until the input script is over, and 1 s more, at " + Fixed(1.0 / dt, 0) + " frames/s");
    else
        Say("headless: " + std::to_string(limit) + " frames at " + Fixed(1.0 / dt, 0) + " frames/s");
    const auto start = std::chrono::steady_clock::now();
    int rc = kOk;
    for (; frame < limit; ++frame) {
        clock_->Pass(dt);  // the device clock keeps to the game time: --now plus the time run
        engine::Engine::Tick(static_cast<float>(dt));
        // Waits for the backend's answers after each tick; when the wait runs out the run says so
        // and carries on.
        if (headlessBackend_ && !headlessBackend_->SettleAnswers())
            Say("headless: the backend has not answered after " +
                std::to_string(HeadlessBackend::kSettleLimit.count()) + " ms; going on");
        if (ScriptFailed()) {
            rc = kBadUsage;
            // Leaving by break skips the loop's own increment, so the frame just played is counted
            // here.
            ++frame;
            break;
        }
        if (platform::Platform::Device().QuitRequested()) {
            Say("headless: the game asked to quit");
            ++frame;
            break;
        }
        if (!limitKnown) {
            if (player_->Finished()) {
                // Once the script is over, one more second is added: finished in frame 299 at 60
                // frames/s, the limit becomes 360. A longer limit set earlier stays.
                limit = std::max(limit, frame + 1 + FramesFor(1.0, dt));
                limitKnown = true;
            } else {
                // Keeps the limit at least one frame ahead, so the loop does not end under a
                // script still playing: in frame 599 a limit of 600 becomes 601. The cap stops
                // this.
                limit = std::min(cap, std::max(limit, frame + 2));
            }
        }
    }
    // The handler refers to this method's local variables and must not outlive them. The zero
    // after it tells Finish there is nothing left to remove.
    engine::Engine::RemovePhaseHandler(drawHandler_);
    drawHandler_ = 0;
    WarnNotOver(frame * dt);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report_.frames = frame;
    report_.gameSeconds = frame * dt;
    // Logged as an error, so the sink counts it and a run that was otherwise fine ends with
    // kErrors.
    if ((shotFrame >= 0 || lastFrameShot) && report_.screenshot.empty())
        engine::Log::Error("klonders: no screenshot was written");
    platform::Platform::Store().Save();  // the game ends: writes held back by a lock get their last try
    Say("headless: ran " + std::to_string(frame) + " frames, " + Fixed(report_.gameSeconds) +
        " s of game time in " + Fixed(wall, 3) + " s (" + Fixed(wall > 0 ? frame / wall : 0, 0) +
        " frames/s); " + std::to_string(errorLines_.load()) + " error line(s)");
    return rc;
}

// The window's loop (in the SDL module) runs the game's frames through this.
class App::WindowRun final : public WindowHost {
public:
    explicit WindowRun(App& app)
        : app_(app), shotPending_(!app.options_.screenshotFile.empty() && app.options_.screenshotAt >= 0) {}

    int WindowWidth() const override { return app_.options_.windowWidth; }
    int WindowHeight() const override { return app_.options_.windowHeight; }
    void Say(const std::string& line) override { app_.Say(line); }
    // A script plays on the headless run's fixed frame time, so the window shows that run.
    double FrameTime(double measured) const override { return app_.player_ ? app_.frameTime_ : measured; }
    int TargetFrameRate() const override { return platform::Platform::Device().TargetFrameRate(); }
    void Tick(double dt) override {
        app_.clock_->Pass(dt);
        engine::Engine::Tick(static_cast<float>(dt));
    }
    // Called after each tick; false ends the window's loop. A failed script, the game's wish to
    // quit, the frame limit and the time limit each suffice. Time is read from the engine, as
    // measured frames differ in length.
    bool FrameDone() override {
        Report& report = app_.report_;
        ++report.frames;
        report.gameSeconds = engine::Time::unscaledTime();
        bool running = true;
        if (app_.ScriptFailed()) {
            rc = kBadUsage;
            running = false;
        }
        if (platform::Platform::Device().QuitRequested()) running = false;
        const AppOptions& o = app_.options_;
        if (o.frames >= 0 && report.frames >= o.frames) running = false;
        if (o.seconds >= 0 && report.gameSeconds >= o.seconds) running = false;
        return running;
    }
    // Moves the device clock without a tick: in the background real time passes but game time
    // stands still.
    void Away(double seconds) override { app_.clock_->Pass(seconds); }
    void Drawn(int outputWidth, int outputHeight) override {
        const AppOptions& o = app_.options_;
        // The small margin accepts a time that rounding left short, so 2.9999995 counts as 3 s.
        // The flag is cleared before the capture, so one that fails is not tried again in every
        // frame.
        if (shotPending_ && engine::Time::unscaledTime() + 1e-6 >= o.screenshotAt) {
            shotPending_ = false;
            app_.Screenshot(o.screenshotFile, outputWidth, outputHeight);
        }
        if (!shotRequest_.empty()) {
            app_.Screenshot(shotRequest_, outputWidth, outputHeight);
            shotRequest_.clear();
        }
        for (const std::string& file : app_.pendingShots_) app_.Screenshot(file, outputWidth, outputHeight);
        app_.pendingShots_.clear();
    }
    // The key arrives between frames, so just the path is stored and the next Drawn takes the
    // picture. The running number keeps two shots in the same second apart.
    void ScreenshotKey() override {
        shotRequest_ = platform::Platform::Folder().PersistentDataPath() + "/screenshots/klonders-" +
                       std::to_string(static_cast<long long>(std::time(nullptr))) + "-" +
                       std::to_string(++shots_) + ".png";
    }
    void Closing(int outputWidth, int outputHeight) override {
        const AppOptions& o = app_.options_;
        // A screenshot asked for without a time shows the state at closing, the window's match for
        // the headless run's last frame.
        if (!o.screenshotFile.empty() && o.screenshotAt < 0)
            app_.Screenshot(o.screenshotFile, outputWidth, outputHeight);
    }

    int rc = kOk;

private:
    App& app_;
    bool shotPending_;
    std::string shotRequest_;  // F12
    int shots_ = 0;
};

int App::RunWindow() {
    SdlSide* sdl = Sdl();
    if (!sdl) return kErrors;
    WindowRun run(*this);
    // False means the window never opened, and the reason has been logged. How the played run went
    // comes back in run.rc.
    if (!sdl->RunWindow(run)) return kErrors;
    platform::Platform::Store().Save();
    Say("window: closed after " + std::to_string(report_.frames) + " frames; " +
        std::to_string(errorLines_.load()) + " error line(s)");
    return run.rc;
}

// Clearing the flag first makes a second call return at once, so both Run and the destructor may
// call it. What Start did not reach is skipped by the tests on each handle; the sink's test is for
// -1, since 0 counts as a valid id.
void App::Finish() {
    if (!started_) return;
    started_ = false;
    headlessBackend_ = nullptr;
    if (drawHandler_) engine::Engine::RemovePhaseHandler(drawHandler_);
    drawHandler_ = 0;
    // Unhooked from the engine first, then destroyed.
    if (player_) player_->Uninstall();
    player_.reset();
    clock_.reset();
    engine::SceneManager::sceneLoaded.RemoveTag(this);
    if (logSink_ >= 0) engine::Log::RemoveSink(logSink_);
    logSink_ = -1;
    engine::Log::SetEchoToStderr(true);
}

}  // namespace app
