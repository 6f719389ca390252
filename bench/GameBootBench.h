#pragma once
// What the benchmarks that boot the whole game share: a reset engine on the platform's test
// doubles over a data folder, the fixed clock, screen and font, the game's scenes, and frames
// timed one by one, with the backend double's answer waited for between frames (as a real frame's
// length would give it time) and not counted as work.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "assembly/Game.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/text/FontMetrics.h"
#include "engine/ui/UiSystem.h"
#include "flow/Initializer.h"
#include "platform/DateTime.h"
#include "platform/FakeBackend.h"
#include "platform/Platform.h"

class GameBootBench {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // Everything but the boot itself: the caller may seed the save, then calls Game::Boot().
    GameBootBench(const std::string& dataDir, engine::FontMetrics* font) {
        engine::Engine::ResetForTests();
        backend_ = platform::Platform::InstallTestDoubles(dataDir).backend;
        platform::Clock::SetOverride(platform::DateTime(2026, 3, 10, 12, 0, 0));
        engine::UiSystem::Install();
        engine::Screen::SetSize(1080, 1920);
        engine::FontMetrics::SetDefault(font);
        Game::RegisterScenes();
    }

    void Frame() {
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::StepFrames(1, kDt);
        work += std::chrono::steady_clock::now() - t0;
        ++frames;
        Initializer* init = engine::Object::FindObjectOfType<Initializer>();
        if (init && backend_->Checks() > 0) {
            auto flag = init->firebaseDone;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            while (!flag->load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        }
    }

    int frames = 0;
    std::chrono::nanoseconds work = std::chrono::nanoseconds::zero();

private:
    platform::FakeBackend* backend_ = nullptr;
};
