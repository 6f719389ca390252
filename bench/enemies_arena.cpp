// One frame of a fight in which the enemies decide for themselves: one klonder chaining its basic
// combo and twelve enemies from the shipped records, each with its decision loop (seeing the
// klonder, claiming the two slots beside it, roaming while both are held, giving way, engaging and
// swinging). Real combat model and design data, headless, 1/60 s a frame. Hit points are topped
// up every frame so that nobody dies, and the klonder's down counter too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ArenaBenchSetup.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/vitals/Vital.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "engine/core/Engine.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "stage/ArenaScene.h"

namespace {

constexpr int kEnemies = 12;

bool TopUp(Vital* hp) {
    if (!hp || hp->current >= static_cast<float>(hp->total)) return false;
    hp->Init(hp->total, hp->total);
    return true;
}

void BM_EnemiesDecidingFrame(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-enemies-bench");
    if (!setup.ok()) return;

    ArenaOptions options;
    options.team = {"tavrin"};
    options.klonderLevel = 30;
    options.klonderPosition = {0.0f, 0.0f};
    options.enemyLevel = 30;
    options.enemyPositions.clear();
    options.enemiesDecide = true;
    const char* kinds[] = {"grunt", "bruiser", "scrapper"};
    for (int i = 0; i < kEnemies; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kEnemies;
        options.enemyPositions.push_back({3.5f * std::cos(angle), 2.2f * std::sin(angle)});
        options.enemyIds.push_back(kinds[i % 3]);
    }
    ArenaScene arena;
    arena.Build(options);
    const ArenaFighter klonder = arena.ActiveKlonder();
    const std::vector<ArenaFighter>& enemies = arena.Enemies();
    if (!klonder.action || static_cast<int>(enemies.size()) != kEnemies) {
        state.SkipWithError("the arena was not built");
        return;
    }

    long swings = 0;   // enemy attacks started
    long engaged = 0;  // enemy-frames spent ENGAGED
    long klonderHurt = 0;
    std::vector<bool> wasAttacking(enemies.size(), false);
    auto frame = [&](int n) {
        if (!klonder.action->isAttacking()) klonder.action->Attack();
        ArenaScene::Step();
        klonderHurt += TopUp(klonder.hp) ? 1 : 0;
        klonder.action->downCounter = klonder.action->battleStats.maxAttackToDown;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            const ArenaFighter& e = enemies[i];
            TopUp(e.hp);
            const bool attacking = e.action->isAttacking();
            swings += attacking && !wasAttacking[i] ? 1 : 0;
            wasAttacking[i] = attacking;
            engaged += static_cast<Enemy*>(e.character)->state ==
                               static_cast<int>(EnemyController::ControllerState::ENGAGED)
                           ? 1
                           : 0;
        }
        if (n % 600 == 0) engine::Log::ClearEntries();
    };
    int n = 0;
    for (; n < 300; ++n) frame(n);  // warm-up: everyone has seen the klonder and picked a slot or a roam

    long frames = 0;
    swings = engaged = klonderHurt = 0;
    for (auto _ : state) {
        frame(n++);
        ++frames;
    }
    const double f = static_cast<double>(frames);
    state.counters["enemy swings/s"] = benchmark::Counter(60.0 * static_cast<double>(swings) / f);
    state.counters["engaged enemies"] = benchmark::Counter(static_cast<double>(engaged) / f);
    state.counters["klonder hit/s"] = benchmark::Counter(60.0 * static_cast<double>(klonderHurt) / f);
}

BENCHMARK(BM_EnemiesDecidingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
