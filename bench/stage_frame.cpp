// One headless frame of stage 1-1's busiest area: the last area of its second section, with its
// enemies and the first wave of its gauntlet deciding and fighting the klonder. Run by hand.
#include <benchmark/benchmark.h>

#include "ArenaBenchSetup.h"
#include "combat/team/PlayerCharacterContainer.h"
#include "core/flow/GameManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "player/Player.h"
#include "stage/Section.h"
#include "stage/SectionArea.h"
#include "stage/Stage.h"
#include "stage/StageSceneBuilder.h"
#include "stage/StageSceneData.h"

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

}  // namespace

BENCHMARK_MAIN();
