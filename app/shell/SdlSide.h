#pragma once
#include <optional>
#include <string>

namespace app {

// What the window's loop asks of the app: the game's frames, its clock and its pictures.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual int WindowWidth() const = 0;
    virtual int WindowHeight() const = 0;
    virtual void Say(const std::string& line) = 0;
    // The time a frame runs: the real time since the last one, or a script's fixed frame time.
    virtual double FrameTime(double measured) const = 0;
    virtual int TargetFrameRate() const = 0;
    // Runs one frame (its draw phase draws the window, then calls Drawn).
    virtual void Tick(double dt) = 0;
    // After the frame is shown: false ends the run.
    virtual bool FrameDone() = 0;
    // Time spent in the background: no frame ran, the device clock goes on.
    virtual void Away(double seconds) = 0;
    // The frame is drawn at this output size: the screenshots due now are taken.
    virtual void Drawn(int outputWidth, int outputHeight) = 0;
    // F12: a screenshot of the next frame.
    virtual void ScreenshotKey() = 0;
    // The window closes; its last frame was drawn at this size.
    virtual void Closing(int outputWidth, int outputHeight) = 0;
};

// The app's SDL half: the window, its input and every picture of a frame. It is built as
// libklonders_sdl.so beside the executable and loaded only when something is to be drawn, so a
// headless run without screenshots starts without SDL and all it pulls in.
class SdlSide {
public:
    // Bumped whenever this interface changes: a module built for another changes nothing.
    static constexpr int kVersion = 1;
    static constexpr const char* kModuleFile = "libklonders_sdl.so";

    virtual ~SdlSide() = default;
    // Why no window can be seen (no display, or SDL fell back to a windowless driver it was not
    // asked for); nothing when one can.
    virtual std::optional<std::string> NoDisplay() = 0;
    // Draws the current frame offscreen at width x height and writes it as a PNG; false, with an
    // error line, when it cannot.
    virtual bool Capture(const std::string& path, int width, int height) = 0;
    // Opens the window and plays in it until it closes. False, with an error line, when no
    // window could be opened.
    virtual bool RunWindow(WindowHost& host) = 0;

    // The module, loaded on first use from the executable's own folder (never from a search path
    // or the working folder). Nothing when it is missing or broken: `error` then names the file
    // and what is wrong; later calls give the same answer.
    static SdlSide* Get(std::string& error);
    // A program that links the SDL half in (tests, benchmarks) hands it over instead; nullptr
    // goes back to the module.
    static void UseLinked(SdlSide* side);
};

}  // namespace app

// The module's one entry point: its SdlSide, or nullptr when it was built for another version.
extern "C" app::SdlSide* KlondersSdlSide(int version);
