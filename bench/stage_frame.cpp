// Stage 1-1, headless, run by hand: one frame of its busiest area (the last area of its second
// section, with its enemies and the first wave of its gauntlet deciding and fighting the klonder),
// and a whole clear from the boot to the victory panel played from its input script, reported as
// a multiple of real time (game seconds over the wall-clock seconds spent in frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ArenaBenchSetup.h"
#include "GameBootBench.h"
#include "combat/team/PlayerCharacterContainer.h"
#include "core/flow/GameManager.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalConstants.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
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
        GameBootBench boot(dir, &font);
        // The tutorial already won: the title starts 1-1.
        DataManager::Store().SetInt(GlobalConstants::PLAYER_PREFS_FTUX, 1);
        app::InputScriptPlayer player(*script, GameBootBench::kDt);
        player.Install();
        Game::Boot();
        while (!VictoryShown() && boot.frames < 60 * 300) boot.Frame();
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
        const double wall = std::chrono::duration<double>(boot.work).count();
        state.SetIterationTime(wall);
        gameSeconds += boot.frames * static_cast<double>(GameBootBench::kDt);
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
