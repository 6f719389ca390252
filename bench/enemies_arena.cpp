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

#include "Anchors.h"
#include "ArenaBenchSetup.h"
#include "RawBox2DMirror.h"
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

// Deep pools, so that no single blow kills between two top-ups (a dead fighter leaves the scene,
// and the fight would end whatever the design data's hit points are).
void GiveDeepPools(const ArenaScene& arena) {
    constexpr int kDeepPool = 1000000;
    if (Vital* hp = arena.ActiveKlonder().hp) hp->Init(kDeepPool, kDeepPool);
    for (const ArenaFighter& e : arena.Enemies())
        if (e.hp) e.hp->Init(kDeepPool, kDeepPool);
}

// True unless a fighter has died, which would make the frame time a smaller fight.
bool AllStanding(const ArenaScene& arena, benchmark::State& state) {
    if (arena.LivingEnemies() == kEnemies) return true;
    state.SkipWithError("enemies died in the warm-up: the crowd is not the size asked for");
    return false;
}

// The arena: the klonder in the middle, 12 enemies of three kinds on a ring around it, deciding.
ArenaOptions CrowdOptions() {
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
    return options;
}

void BM_EnemiesDecidingFrame(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-enemies-bench");
    if (!setup.ok()) return;
    const ArenaOptions options = CrowdOptions();
    ArenaScene arena;
    arena.Build(options);
    const ArenaFighter klonder = arena.ActiveKlonder();
    const std::vector<ArenaFighter>& enemies = arena.Enemies();
    if (!klonder.action || static_cast<int>(enemies.size()) != kEnemies) {
        state.SkipWithError("the arena was not built");
        return;
    }

    GiveDeepPools(arena);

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
    if (!AllStanding(arena, state)) return;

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

// Box2D alone stepping the arena's bodies, made from the engine's after the same warm-up.
void BM_RawBox2DEnemiesFrame(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-enemies-bench-raw");
    if (!setup.ok()) return;
    ArenaScene arena;
    arena.Build(CrowdOptions());
    if (static_cast<int>(arena.Enemies().size()) != kEnemies) {
        state.SkipWithError("the arena was not built");
        return;
    }
    GiveDeepPools(arena);
    for (int n = 0; n < 300; ++n) ArenaScene::Step();
    if (!AllStanding(arena, state)) return;
    bench::RawBox2DMirror raw;
    for (auto _ : state) raw.Frame(1.0f / 60.0f);
    state.counters["bodies"] = raw.bodyCount;
    state.counters["colliders"] = raw.colliders;
    if (raw.steps > 0) state.counters["touching/step"] = static_cast<double>(raw.touching) / raw.steps;
}
BENCHMARK(BM_RawBox2DEnemiesFrame)->Unit(benchmark::kMicrosecond);
const bool kFrameAnchored = bench::Compare("BM_EnemiesDecidingFrame", "BM_RawBox2DEnemiesFrame");

}  // namespace

BENCH_ANCHORED_MAIN()
