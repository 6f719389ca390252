// One frame of a fight in the arena: one klonder chaining its basic combo and 12, 50 or 200
// enemies walking to a spot beside it, swinging their own combos when in reach and walking round to the
// other side after each swing. Everything is the real combat model driven by the shipped design
// data, headless, at 1/60 s per frame (physics, animation events, hit queries, damage numbers,
// flairs, combo meter). Hit points are topped up every frame so that nobody dies, and the
// klonder's down counter too so that it keeps swinging instead of lying down.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Anchors.h"
#include "ArenaBenchSetup.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/vitals/Vital.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "stage/ArenaScene.h"

namespace {

constexpr float kReach = 0.9f;  // how far beside the klonder an enemy stands to swing

struct EnemyPlan {
    float side = 1.0f;  // which side of the klonder it heads for
    float lane = 0.0f;  // its vertical offset there
};

// True when the fighter had lost hit points since the last top-up.
bool TopUp(const ArenaFighter& f) {
    if (!f.hp || f.hp->current >= static_cast<float>(f.hp->total)) return false;
    f.hp->Init(f.hp->total, f.hp->total);
    return true;
}

// One frame of decisions, the stand-in for the enemies' decision loop and the player's taps.
int Drive(const ArenaScene& arena, const ArenaFighter& klonder, std::vector<EnemyPlan>& plans) {
    int swings = 0;
    if (!klonder.action->isAttacking()) {
        klonder.action->Attack();
        ++swings;
    }
    const engine::Vector3 k = klonder.body->transform()->position();
    for (std::size_t i = 0; i < arena.Enemies().size(); ++i) {
        const ArenaFighter& e = arena.Enemies()[i];
        EnemyPlan& plan = plans[i];
        CharacterAction* a = e.action;
        if (a->isAttacking() || a->isFlinching() || a->isDown() || e.movement->isAirborne()) continue;
        const engine::Vector3 spot(k.x + plan.side * kReach, k.y + plan.lane, 0.0f);
        const engine::Vector3 p = e.body->transform()->position();
        if (std::abs(p.x - spot.x) < 0.15f && std::abs(p.y - spot.y) < 0.15f) {
            e.character->FaceDestination(k);
            a->Attack();
            a->SetAttackCounter(a->attackCounter + 1);
            plan.side = -plan.side;  // walk round to the other side next
            e.movement->EndTargetMovementDestination();
            ++swings;
        } else if (!e.movement->targetMovementDestination) {
            e.movement->SetTargetMovementDestination(spot, MovementState::WALKING);
        }
    }
    return swings;
}

void BM_ArenaFrame(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-arena-bench");
    if (!setup.ok()) return;

    ArenaOptions options;
    options.team = {"tavrin"};
    options.klonderLevel = 30;
    options.klonderPosition = {0.0f, 0.0f};
    options.enemyLevel = 30;
    options.enemyPositions.clear();
    std::vector<EnemyPlan> plans;
    const int enemies = static_cast<int>(state.range(0));
    // Larger crowds start on a wider ring and queue in more lanes, in an area that grows with them
    // (in the 16 x 6 of twelve the bounds held a large crowd in a jam that nobody fought through).
    const float spread = std::sqrt(static_cast<float>(enemies) / 12.0f);
    options.areaSize = {options.areaSize.x * spread, options.areaSize.y * spread};
    for (int i = 0; i < enemies; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
        options.enemyPositions.push_back({5.0f * spread * std::cos(angle), 2.2f * spread * std::sin(angle)});
        plans.push_back({i % 2 == 0 ? 1.0f : -1.0f, -0.6f + 0.2f * static_cast<float>((i / 2) % 7)});
    }
    ArenaScene arena;
    arena.Build(options);
    const ArenaFighter klonder = arena.ActiveKlonder();
    if (!klonder.action || static_cast<int>(arena.Enemies().size()) != enemies) {
        state.SkipWithError("the arena was not built");
        return;
    }

    // Deep pools, so that no single blow kills between two top-ups (a dead fighter leaves the
    // scene, and the crowd would thin out to nothing whatever the design data's hit points are).
    constexpr int kDeepPool = 1000000;
    klonder.hp->Init(kDeepPool, kDeepPool);
    for (const ArenaFighter& e : arena.Enemies()) e.hp->Init(kDeepPool, kDeepPool);

    long klonderHurt = 0;  // frames in which the klonder lost hit points
    long enemiesHurt = 0;  // enemy-frames in which an enemy did
    auto frame = [&](int n) {
        int swings = Drive(arena, klonder, plans);
        ArenaScene::Step();
        klonderHurt += TopUp(klonder) ? 1 : 0;
        klonder.action->downCounter = klonder.action->battleStats.maxAttackToDown;
        for (const ArenaFighter& e : arena.Enemies()) enemiesHurt += TopUp(e) ? 1 : 0;
        if (n % 600 == 0) engine::Log::ClearEntries();
        return swings;
    };
    int n = 0;
    for (; n < 240; ++n) frame(n);  // warm-up: everyone in reach and swinging
    if (arena.LivingEnemies() != enemies) {
        state.SkipWithError("enemies died in the warm-up: the crowd is not the size asked for");
        return;
    }

    long swings = 0;
    long frames = 0;
    klonderHurt = enemiesHurt = 0;
    for (auto _ : state) {
        swings += frame(n++);
        ++frames;
    }
    state.counters["swings/frame"] =
        benchmark::Counter(static_cast<double>(swings) / static_cast<double>(frames));
    state.counters["klonder hit/s"] =
        benchmark::Counter(60.0 * static_cast<double>(klonderHurt) / static_cast<double>(frames));
    state.counters["enemies hit/s"] =
        benchmark::Counter(60.0 * static_cast<double>(enemiesHurt) / static_cast<double>(frames));
    state.counters["living enemies"] = arena.LivingEnemies();
}

BENCHMARK(BM_ArenaFrame)->Arg(12)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);
const bool kSweep = bench::Sweep("BM_ArenaFrame");

}  // namespace

BENCH_ANCHORED_MAIN()
