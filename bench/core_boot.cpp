// The boot from "Initialization" to an idle "Title Screen" (title built, overlay closed), headless,
// on the test doubles. Reported per boot: the frames it took and the milliseconds spent inside
// those frames (work); the wait for the backend double's worker thread is not counted.
// Beside it, the start-up check of the whole design-data folder, and the JSON read alone.
#include <benchmark/benchmark.h>

#if KLONDERS_BENCH_SDL
#include <SDL.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "Anchors.h"
#include "GameBootBench.h"
#include "assembly/GameData.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/JsonDocument.h"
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

// What the app does before its first frame: every type registered, every file read and checked.
void BM_DesignDataCheck(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    const std::string dir = engine::DataRegistry::DesignDataDir();
    std::size_t errors = 0;
    for (auto _ : state) {
        engine::DataRegistry registry;
        errors += GameData::Check(dir, registry).All().size();
    }
    if (errors) state.SkipWithError("the design data has errors");
}
BENCHMARK(BM_DesignDataCheck)->Unit(benchmark::kMillisecond);

// Only the reading of every .json file into documents (as the registry reads them), the part of the
// check the parser owns.
void BM_DesignDataParse(benchmark::State& state) {
    const std::string dir = engine::DataRegistry::DesignDataDir();
    const std::vector<std::string> files = GameData::JsonFiles(dir);
    double bytes = 0;
    for (auto _ : state) {
        engine::DataErrors errors;
        for (const std::string& f : files) {
            auto doc = engine::JsonDocument::ReadFile(dir + "/" + f, f, errors);
            benchmark::DoNotOptimize(doc);
        }
        if (!errors.Empty()) state.SkipWithError("a design-data file does not parse");
    }
    for (const std::string& f : files)
        bytes += static_cast<double>(std::filesystem::file_size(dir + "/" + f));
    state.SetBytesProcessed(static_cast<int64_t>(bytes * static_cast<double>(state.iterations())));
}
BENCHMARK(BM_DesignDataParse)->Unit(benchmark::kMillisecond);

#if KLONDERS_BENCH_SDL
// The anchor: SDL started and stopped bare, as the headless game uses it: no window, an offscreen
// surface of the game's screen with a software renderer, one frame cleared and presented.
void BM_BareSdlStart(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (SDL_Init(SDL_INIT_EVENTS) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
        SDL_Quit();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        if (!renderer) {
            state.SkipWithError("no offscreen renderer");
            break;
        }
    }
}
BENCHMARK(BM_BareSdlStart)->UseManualTime()->Unit(benchmark::kMillisecond);
const bool kBootAnchored = bench::Compare("BM_BootToIdleTitle", "BM_BareSdlStart");
#endif

}  // namespace

BENCH_ANCHORED_MAIN()
