/*
 * Opens the window and runs its loop, finds out whether there is a display, and captures pictures,
 * all behind one SdlSide object. In the foreground, a pass of the loop maps the window, drains
 * SDL's events, ticks the host once, presents the picture and waits out the rest of the frame.
 * Events go to the lifecycle first, then to the screenshot key, then to the input. Drawing happens
 * inside the host's tick, through a draw phase handler that is removed when the loop ends.
 */
#include "sdl/SdlModule.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "render/OffscreenTarget.h"
#include "render/SceneRenderer.h"
#include "sdl/AppLifecycle.h"
#include "sdl/SdlInput.h"

namespace app {

namespace {

class Side final : public SdlSide {
public:
    // Starts the video subsystem just to see which driver SDL picks, then shuts it down again. No
    // value means a window can be opened; otherwise the text says why not.
    std::optional<std::string> NoDisplay() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display (") + SDL_GetError() + ")";
        // Read before the subsystem is shut down, since SDL names no current driver without one.
        const char* current = SDL_GetCurrentVideoDriver();
        const std::string driver = current ? current : "";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (driver != "offscreen" && driver != "dummy") return std::nullopt;
        // Asked for by name (SDL_VIDEODRIVER, a comma list): a window drawn offscreen on purpose.
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        // Commas at both ends let whole names match: "x11,offscreen" becomes ",x11,offscreen," and
        // holds ",offscreen,", while a name that is part of a longer one does not match.
        const std::string list = asked ? std::string(",") + asked + "," : "";
        if (list.find("," + driver + ",") != std::string::npos) return std::nullopt;
        return "no display (SDL fell back to its " + driver + " video driver)";
    }

    bool Capture(const std::string& path, int width, int height) override {
        return OffscreenTarget::Capture(path, width, height);
    }

    bool RunWindow(WindowHost& host) override;
};

bool Side::RunWindow(WindowHost& host) {
    // Without these hints SDL makes touches out of the mouse and mouse events out of touches, and
    // one press could arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Error(std::string("klonders: no window (") + SDL_GetError() + "); try --headless");
        return false;
    }
    SDL_Window* window =
        SDL_CreateWindow("Klonders", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, host.WindowWidth(),
                         host.WindowHeight(), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        engine::Log::Error(std::string("klonders: cannot open the window: ") + SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    {
        // The inner scope ends the scene renderer before SDL_DestroyRenderer takes away the
        // renderer it was built on.
        SceneRenderer scene(renderer);
        SdlInput input;
        // Drawn in the frame's draw phase, where the headless run takes its pictures.
        const engine::Engine::HandlerId draw = engine::Engine::AddPhaseHandler(engine::FramePhase::Draw, [&] {
            int ow = 0, oh = 0;
            // Drawing is fitted to the output in pixels, which on a high-DPI display can be larger
            // than the window size the mouse is reported in. Input therefore gets a mapping of its
            // own, below.
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            scene.DrawFrame(ScreenMapping::Fit(engine::Screen::width(), engine::Screen::height(), ow, oh));
            host.Drawn(ow, oh);
        });
        host.Say("window: " + std::to_string(host.WindowWidth()) + "x" + std::to_string(host.WindowHeight()) +
                 " for a " + std::to_string(engine::Screen::width()) + "x" +
                 std::to_string(engine::Screen::height()) +
                 " screen; mouse = finger 0, Ctrl + mouse = two fingers, Escape = back, F12 = screenshot");

        AppLifecycle lifecycle(platform::Platform::Device(), input);
        bool running = true;
        Uint64 last = SDL_GetPerformanceCounter();
        const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
        while (running) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window, &ww, &wh);
            // Set anew on each pass, before the events are read, so that a resized window maps the
            // pointer correctly.
            input.SetMapping(ScreenMapping::Fit(engine::Screen::width(), engine::Screen::height(), ww, wh));
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                if (ev.type == SDL_QUIT) running = false;
                if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_CLOSE) running = false;
                if (lifecycle.Handle(ev)) continue;
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F12 && !ev.key.repeat) {
                    host.ScreenshotKey();
                    continue;
                }
                input.Handle(ev);
            }
            if (!running) break;
            // With a null event the wait leaves what arrives in the queue for the next pass to
            // poll, and it ends after 100 ms at the latest. Moving `last` on keeps the time away
            // out of the first frame after the return.
            if (lifecycle.InBackground()) {
                // In the background nothing runs, as on a phone; its clock goes on.
                SDL_WaitEventTimeout(nullptr, 100);
                const Uint64 back = SDL_GetPerformanceCounter();
                host.Away(static_cast<double>(back - last) / freq);
                last = back;
                continue;
            }
            const Uint64 now = SDL_GetPerformanceCounter();
            const double dt = host.FrameTime(static_cast<double>(now - last) / freq);
            last = now;
            host.Tick(dt);
            // Comes after the tick, because the frame was drawn inside it.
            SDL_RenderPresent(renderer);
            running = host.FrameDone();

            // Hold the quality level's frame rate.
            const double target = 1.0 / std::max(1, host.TargetFrameRate());
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
            // The delay is cut to whole milliseconds: at 60 frames/s with 5 ms spent, 11.67 ms are
            // left and it waits 11. A slow frame gets no delay.
            if (running && spent < target) SDL_Delay(static_cast<Uint32>((target - spent) * 1000.0));
        }
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        host.Closing(ow, oh);
        // The handler holds references to the scene and renderer of this block, so it must be gone
        // before they are.
        engine::Engine::RemovePhaseHandler(draw);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

}  // namespace

SdlSide& LinkedSdlSide() {
    static Side side;
    return side;
}

}  // namespace app

// The plain C name lets a loader look the function up. A caller built for another interface
// version gets null instead of an object whose layout may differ; the object is static, so the
// caller must not delete it.
extern "C" app::SdlSide* KlondersSdlSide(int version) {
    return version == app::SdlSide::kVersion ? &app::LinkedSdlSide() : nullptr;
}
