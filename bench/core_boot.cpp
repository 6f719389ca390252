// The boot from "Initialization" to an idle "Title Screen" (title built, overlay closed), headless,
// on the test doubles. Reported per boot: the frames it took and the milliseconds spent inside
// those frames (work); the wait for the backend double's worker thread is not counted.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "GameBootBench.h"
#include "engine/core/SceneManager.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/util/Log.h"
#include "ui/overlays/LoadingScreen.h"

namespace {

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
        GameBootBench boot(dir, &font);
        Game::Boot();
        while (!TitleIdle() && boot.frames < 2000) boot.Frame();
        if (!TitleIdle()) state.SkipWithError("the title never became idle");
        state.SetIterationTime(std::chrono::duration<double>(boot.work).count());
        frames += boot.frames;
        workMs += std::chrono::duration<double, std::milli>(boot.work).count();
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
