// Stage 1-1, headless, run by hand: one frame of its busiest area (the last area of its second
// section, with its enemies and the first wave of its gauntlet deciding and fighting the klonder);
// one frame of the battle with its HUD (the "Battle Screen" scene), one klonder, 12 enemies deciding
// and 30 coins on the ground; and a whole clear from the boot to the victory panel played from its input script, reported as
// a multiple of real time (game seconds over the wall-clock seconds spent in frames).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Anchors.h"
#include "ArenaBenchSetup.h"
#include "GameBootBench.h"
#include "RawBox2DMirror.h"
#include "assembly/scenes/Scenes.h"
#include "combat/fighter/CharacterAction.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalConstants.h"
#include "enemies/EnemyController.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/text/FixedWidthFontMetrics.h"
#include "flow/GameManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "shell/InputScript.h"
#include "shell/InputScriptPlayer.h"
#include "stage/BattleScreenUI.h"
#include "stage/Coin.h"
#include "stage/FighterBuilder.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/Stage.h"
#include "stage/StageDropManager.h"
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

// Stage 1-1 at level 3 with Tavrin chosen (and the battle HUD when asked), built and started;
// none, with the benchmark skipped, when something is missing.
struct Stage11 {
    CharacterSelectData klonder;
    StageInfo stage;

    Stage* Build(benchmark::State& state, bool withHud) {
        if (!LoadStageScenes()) {
            state.SkipWithError("stage scenes do not load");
            return nullptr;
        }
        klonder.data.characterName = "TAVRIN";
        klonder.package = FighterBuilder::Find("tavrin", FighterData::Kind::PLAYER);
        stage.chapterNumber = stage.stageNumber = 1;
        stage.easyLevel.level = 3;
        GameManager::SetSelectedStageInfo(&stage, 0);
        GameManager::instance->selectedCharactersData = GameManager::MakeSelection(&klonder);
        if (withHud) Scenes::BuildBattleScreen({});
        StageSceneBuilder::BuildScene("Stage 1-1");
        engine::Engine::StepFrames(1, 1.0f / 60.0f);
        if (withHud && BattleScreenUI::instance) BattleScreenUI::instance->Init();
        Stage* run = Stage::instance.get();
        const bool team =
            PlayerCharacterContainer::instance && PlayerCharacterContainer::instance->currentPlayer;
        if (!run || run->sections.size() < 2 || !team || (withHud && !BattleScreenUI::instance)) {
            state.SkipWithError("stage 1-1 did not build");
            return nullptr;
        }
        return run;
    }
};

// Straight into the second section's last area, its fight under way.
bool PrepareBusiestArea(benchmark::State& state, Stage11& built) {
    Stage* run = built.Build(state, false);
    if (!run) return false;
    run->sections[0]->gameObject()->SetActive(false);
    Section* section = run->sections[1].get();
    section->gameObject()->SetActive(true);
    SectionArea* area = section->areas.back().get();
    area->gameObject()->SetActive(true);
    if (Player* p = PlayerCharacterContainer::instance->currentPlayer.get())
        p->SetNewPosition({area->transform()->position().x - 1.5f, 0.0f, 0.0f});
    engine::Engine::StepFrames(60, 1.0f / 60.0f);
    return true;
}

void BM_StageBusiestAreaFrame(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-bench-stage");
    if (!setup.ok()) return;
    Stage11 built;
    if (!PrepareBusiestArea(state, built)) return;
    for (auto _ : state) engine::Engine::StepFrames(1, 1.0f / 60.0f);
}
BENCHMARK(BM_StageBusiestAreaFrame)->Unit(benchmark::kMicrosecond);

// Keeps the klonder unhurt, so the frame stays the same.
void HoldKlonder() {
    Player* player = PlayerCharacterContainer::instance->currentPlayer.get();
    if (player && player->action) player->action->SetInvulnerableTimer(1.0f);
}

// Stage 1-1's first area with the HUD over it: the klonder, enemies topped up to 12 deciding ones
// and 30 coins landed out of the magnet's reach. The number of coins, or -1 when it did not build.
int PrepareHudFrame(benchmark::State& state, Stage11& built) {
    Stage* run = built.Build(state, true);
    if (!run) return -1;
    Player* player = PlayerCharacterContainer::instance->currentPlayer.get();
    SectionArea* area = run->sections[0]->areas[0].get();
    const engine::Vector3 at = player->transform()->position();
    int deciding = 0;
    for (EnemyController* e : engine::Object::FindObjectsOfType<EnemyController>()) deciding += e->hasControl;
    const char* kinds[] = {"grunt", "bruiser", "scrapper"};
    for (int i = 0; deciding < 12; ++i, ++deciding) {
        const FighterData* data = FighterBuilder::Find(kinds[i % 3], FighterData::Kind::ENEMY);
        FighterParts parts =
            FighterBuilder::BuildEnemy(*data, "Extra " + std::to_string(i + 1),
                                       {at.x + 2.0f + 0.4f * static_cast<float>(i % 6),
                                        at.y - 1.0f + 0.5f * static_cast<float>(i / 6), 0.0f});
        parts.body->transform()->SetParent(area->transform(), true);
    }
    for (int i = 0; i < 30; ++i)
        StageDropManager::DropCoins(
            0, {at.x - 4.0f - 0.2f * static_cast<float>(i % 10), at.y - 1.0f + 0.3f * (i / 10), 0.0f});
    // 60 frames to drop (one coin every second frame) and land.
    for (int i = 0; i < 90; ++i) {
        HoldKlonder();
        engine::Engine::StepFrames(1, 1.0f / 60.0f);
    }
    return static_cast<int>(engine::Object::FindObjectsOfType<Coin>().size());
}

void BM_StageFrameWithHud(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-bench-hud");
    if (!setup.ok()) return;
    Stage11 built;
    const int coins = PrepareHudFrame(state, built);
    if (coins < 0) return;
    for (auto _ : state) {
        HoldKlonder();
        engine::Engine::StepFrames(1, 1.0f / 60.0f);
    }
    int living = 0;
    for (EnemyController* e : engine::Object::FindObjectsOfType<EnemyController>()) living += e->hasControl;
    state.counters["enemies"] = living;
    state.counters["coins"] = coins;
}
BENCHMARK(BM_StageFrameWithHud)->Unit(benchmark::kMicrosecond);

// Box2D alone stepping the frame's bodies, made from the engine's once the frame is set up.
void RunRawBox2DFrames(benchmark::State& state) {
    bench::RawBox2DMirror raw;
    for (auto _ : state) raw.Frame(1.0f / 60.0f);
    state.counters["bodies"] = raw.bodyCount;
    state.counters["colliders"] = raw.colliders;
    if (raw.steps > 0) state.counters["touching/step"] = static_cast<double>(raw.touching) / raw.steps;
}

void BM_RawBox2DStageBusiestAreaFrame(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-bench-stage-raw");
    if (!setup.ok()) return;
    Stage11 built;
    if (PrepareBusiestArea(state, built)) RunRawBox2DFrames(state);
}
BENCHMARK(BM_RawBox2DStageBusiestAreaFrame)->Unit(benchmark::kMicrosecond);

void BM_RawBox2DStageFrameWithHud(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-bench-hud-raw");
    if (!setup.ok()) return;
    Stage11 built;
    if (PrepareHudFrame(state, built) >= 0) RunRawBox2DFrames(state);
}
BENCHMARK(BM_RawBox2DStageFrameWithHud)->Unit(benchmark::kMicrosecond);

const bool kFramesAnchored = bench::Compare("BM_StageBusiestAreaFrame", "BM_RawBox2DStageBusiestAreaFrame") &&
                             bench::Compare("BM_StageFrameWithHud", "BM_RawBox2DStageFrameWithHud");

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

BENCH_ANCHORED_MAIN()
