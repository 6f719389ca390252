// Stage 1-1, headless, run by hand: one frame of its busiest area (the last area of its second
// section, with its enemies and the first wave of its gauntlet deciding and fighting the klonder),
// and a whole clear from the boot to the victory panel played from its input script, reported as
// a multiple of real time (game seconds over the wall-clock seconds spent in frames).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "ArenaBenchSetup.h"
#include "assembly/Game.h"
#include "combat/team/PlayerCharacterContainer.h"
#include "core/flow/GameManager.h"
#include "core/flow/Initializer.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/input/Screen.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "engine/text/FontMetrics.h"
#include "engine/ui/UiSystem.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "platform/DateTime.h"
#include "platform/FakeBackend.h"
#include "player/Player.h"
#include "shell/InputScript.h"
#include "shell/InputScriptPlayer.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/Stage.h"
#include "stage/StageSceneBuilder.h"
#include "stage/StageSceneData.h"
#include "stage/VictoryMenu.h"

namespace {

bool LoadStageScenes() {
    engine::DataRegistry& data = engine::DataRegistry::Main();
    if (data.IsRegistered(StageSceneData::kType)) return true;
    StageSceneData::Register(data);
    if (!data.Load().Empty()) return false;
    engine::EngineData::Apply(data);
    return true;
}

void BM_StageBusiestAreaFrame(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-bench-stage");
    if (!setup.ok()) return;
    if (!LoadStageScenes()) {
        state.SkipWithError("stage scenes do not load");
        return;
    }
    CharacterSelectData klonder;
    klonder.data.characterName = "TAVRIN";
    StageInfo stage;
    stage.easyLevel.level = 3;
    GameManager::SetSelectedStageInfo(&stage, 0);
    GameManager::instance->selectedCharactersData = GameManager::MakeSelection(&klonder);
    StageSceneBuilder::BuildScene("Stage 1-1");
    engine::Engine::StepFrames(1, 1.0f / 60.0f);
    Stage* run = Stage::instance.get();
    if (!run || run->sections.size() < 2) {
        state.SkipWithError("stage 1-1 did not build");
        return;
    }
    // Straight into the second section's last area.
    run->sections[0]->gameObject()->SetActive(false);
    Section* section = run->sections[1].get();
    section->gameObject()->SetActive(true);
    SectionArea* area = section->areas.back().get();
    area->gameObject()->SetActive(true);
    if (Player* p = PlayerCharacterContainer::instance->currentPlayer.get())
        p->SetNewPosition({area->transform()->position().x - 1.5f, 0.0f, 0.0f});
    engine::Engine::StepFrames(60, 1.0f / 60.0f);
    for (auto _ : state) engine::Engine::StepFrames(1, 1.0f / 60.0f);
}
BENCHMARK(BM_StageBusiestAreaFrame)->Unit(benchmark::kMicrosecond);

constexpr double kDt = 1.0 / 60.0;

bool VictoryShown() {
    return VictoryMenu::instance && VictoryMenu::instance->displayed;
}

void BM_StageClear11FromScript(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    std::string error;
    const std::optional<app::InputScript> script =
        app::InputScript::Load(std::string(KLONDERS_BENCH_DIR) + "/stage_1_1_clear.txt", error);
    if (!script) {
        state.SkipWithError(("input script: " + error).c_str());
        return;
    }
    if (!Game::designDataLoaded() && !Game::LoadDesignData()) {
        state.SkipWithError("broken design data");
        return;
    }
    engine::FixedWidthFontMetrics font(0.5f, 1.0f);
    double gameSeconds = 0, wallSeconds = 0;
    for (auto _ : state) {
        std::string dir = (std::filesystem::temp_directory_path() / "klonders-bench-clear-XXXXXX").string();
        if (!::mkdtemp(dir.data())) {
            state.SkipWithError("no temporary folder");
            break;
        }
        engine::Engine::ResetForTests();
        platform::FakeBackend* backend = platform::Platform::InstallTestDoubles(dir).backend;
        platform::Clock::SetOverride(platform::DateTime(2026, 3, 10, 12, 0, 0));
        engine::UiSystem::Install();
        engine::Screen::SetSize(1080, 1920);
        engine::FontMetrics::SetDefault(&font);
        // The tutorial already won: the title starts 1-1.
        DataManager::Store().SetInt(GlobalConstants::PLAYER_PREFS_FTUX, 1);
        Game::RegisterScenes();
        app::InputScriptPlayer player(*script, kDt);
        player.Install();

        auto work = std::chrono::nanoseconds::zero();
        int frames = 0;
        Game::Boot();
        while (!VictoryShown() && frames < 60 * 300) {
            const auto t0 = std::chrono::steady_clock::now();
            engine::Engine::StepFrames(1, static_cast<float>(kDt));
            work += std::chrono::steady_clock::now() - t0;
            ++frames;
            // The backend double's worker answers between frames, as during a real frame; not work.
            Initializer* init = engine::Object::FindObjectOfType<Initializer>();
            if (init && backend->Checks() > 0) {
                auto flag = init->firebaseDone;
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
                while (!flag->load() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
            }
        }
        player.Uninstall();
        const bool won = VictoryShown();
        engine::Engine::ResetForTests();
        platform::Platform::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        if (!won) {
            state.SkipWithError("stage 1-1 was not cleared by its script");
            break;
        }
        const double wall = std::chrono::duration<double>(work).count();
        state.SetIterationTime(wall);
        gameSeconds += frames * kDt;
        wallSeconds += wall;
    }
    engine::FontMetrics::SetDefault(nullptr);
    if (wallSeconds > 0) {
        state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
        state.counters["x_real_time"] = gameSeconds / wallSeconds;
    }
}
BENCHMARK(BM_StageClear11FromScript)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
