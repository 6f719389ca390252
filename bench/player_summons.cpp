// Summoning, headless: counting a skill's summons after 1,000 of them (the limit test runs it at
// every use), and the decision share of one frame of six allied cats among twelve grunts: each
// searches the live hit boxes for its nearest target, then decides (slot, run, engage).
#include <benchmark/benchmark.h>

#include <vector>

#include "ArenaBenchSetup.h"
#include "combat/fighter/FighterData.h"
#include "combat/skills/SummonSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "player/summons/CharacterController.h"
#include "stage/FighterBuilder.h"

namespace {

void BM_CountSummonAfter1000(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-summon-bench");
    if (!setup.ok()) return;
    engine::Templates::Register("bench/minion", [] { return engine::GameObject::Create("Minion"); });
    auto* skill = engine::GameObject::Create("Summoner")->AddComponent<SummonSkill>();
    skill->summonTemplates = {engine::Template("bench/minion")};
    skill->count = 1000;
    skill->StartSummon();
    for (std::size_t i = 0; i < skill->summons.size(); i += 3) skill->summons[i]->SetActive(false);
    for (auto _ : state) benchmark::DoNotOptimize(skill->CountSummon(true));
    state.counters["summons"] = static_cast<double>(skill->CountSummon(false));
}
BENCHMARK(BM_CountSummonAfter1000);

void BM_SixAlliesDecideAmongTwelveEnemies(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-summon-bench");
    if (!setup.ok()) return;
    ArenaOptions options;
    options.team = {"tavrin"};
    options.klonderPosition = {-7.0f, -2.5f};
    options.enemyPositions.clear();
    for (int i = 0; i < 12; ++i)
        options.enemyPositions.push_back({-4.0f + static_cast<float>(i % 6) * 1.6f, i < 6 ? 1.5f : -1.5f});
    ArenaScene arena;
    arena.Build(options);
    const FighterData* cat = FighterBuilder::Find("cat", FighterData::Kind::SUMMON);
    std::vector<CharacterController*> brains;
    for (int i = 0; i < 6; ++i)
        brains.push_back(
            FighterBuilder::BuildSummon(*cat, "cat", {-6.0f + static_cast<float>(i) * 2.0f, 0.0f, 0.0f})
                .body->GetComponent<CharacterController>());
    ArenaScene::Step();
    for (auto _ : state) {
        for (CharacterController* b : brains) {
            b->targetHitbox = nullptr;  // the search frame
            b->Update();
            b->decisionTimer = 0.0f;  // and a decision
            b->controllerState = CharacterController::ControllerState::IDLE;
            b->Update();
        }
    }
    state.counters["allies"] = static_cast<double>(brains.size());
}
BENCHMARK(BM_SixAlliesDecideAmongTwelveEnemies);

}  // namespace

BENCHMARK_MAIN();
