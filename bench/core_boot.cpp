// The boot from "Initialization" to an idle "Title Screen" (title built, overlay closed), headless,
// on the test doubles. Reported per boot: the frames it took and the milliseconds spent inside
// those frames (work); the wait for the backend double's worker thread is not counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "assembly/Game.h"
#include "core/flow/Initializer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/text/FontMetrics.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "platform/DateTime.h"
#include "platform/FakeBackend.h"
#include "platform/Platform.h"
#include "ui/overlays/LoadingScreen.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

bool TitleIdle() {
    return engine::SceneManager::GetActiveScene().name() == "Title Screen" && !LoadingScreen::IsVisible();
}

void BM_BootToIdleTitle(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string dir = (std::filesystem::temp_directory_path() / "klonders-boot-XXXXXX").string();
    if (!::mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::FixedWidthFontMetrics font(0.5f, 1.0f);
    if (!Game::designDataLoaded() && !Game::LoadDesignData()) {
        state.SkipWithError("broken design data");
        return;
    }
    double frames = 0, workMs = 0;
    for (auto _ : state) {
        engine::Engine::ResetForTests();
        platform::FakeBackend* backend = platform::Platform::InstallTestDoubles(dir).backend;
        platform::Clock::SetOverride(platform::DateTime(2026, 3, 10, 12, 0, 0));
        engine::UiSystem::Install();
        engine::Screen::SetSize(1080, 1920);
        engine::FontMetrics::SetDefault(&font);
        Game::RegisterScenes();

        auto work = std::chrono::nanoseconds::zero();
        int n = 0;
        auto frame = [&] {
            auto t0 = std::chrono::steady_clock::now();
            engine::Engine::StepFrames(1, kDt);
            work += std::chrono::steady_clock::now() - t0;
            ++n;
        };
        Game::Boot();
        while (!TitleIdle() && n < 2000) {
            frame();
            // Hand the backend's worker its answer before the next frame, as a real frame's
            // length would; this wait is not work.
            Initializer* init = engine::Object::FindObjectOfType<Initializer>();
            if (init && backend->Checks() > 0) {
                auto flag = init->firebaseDone;
                auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
                while (!flag->load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            }
        }
        if (!TitleIdle()) state.SkipWithError("the title never became idle");
        state.SetIterationTime(std::chrono::duration<double>(work).count());
        frames += n;
        workMs += std::chrono::duration<double, std::milli>(work).count();
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
    state.counters["work_ms"] = workMs / static_cast<double>(state.iterations());
    engine::Engine::ResetForTests();
    engine::FontMetrics::SetDefault(nullptr);
    platform::Platform::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_BootToIdleTitle)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
