// One frame of the mud giant's burst fists, run by hand: eight fists out at full length among
// twelve fighters of the shipped records, each fist checking its catching area and striking what
// it has not struck this throw. The fists' own frame work only (their Update), without the rest of
// the engine's frame; the game clock does not move, so they stay out. allocs counts the heap
// allocations of a frame after the first one.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "ArenaBenchSetup.h"
#include "combat/arms/TaongGBurstArm.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "stage/ArenaScene.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Counting replacements of the global allocation functions (malloc and free underneath).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kFighters = 12;
constexpr int kFists = 8;

void BM_BurstFistsFrame(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-arms-bench");
    if (!setup.ok()) return;
    ArenaOptions options;
    options.team = {"tavrin"};
    options.klonderPosition = {0.0f, 0.0f};
    options.enemyPositions.clear();
    for (int i = 0; i < kFighters; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kFighters;
        options.enemyPositions.push_back({3.0f * std::cos(angle), 2.0f * std::sin(angle)});
    }
    ArenaScene arena;
    arena.Build(options);
    const ArenaFighter owner = arena.ActiveKlonder();
    if (!owner.action || static_cast<int>(arena.Enemies().size()) != kFighters) {
        state.SkipWithError("the arena was not built");
        return;
    }
    AttackHitValues fist;
    fist.id = "bench_fist";
    fist.powerPercentage = 0;
    fist.attackHitSize = {0.8f, 0.8f};
    std::vector<TaongGBurstArm*> arms;
    for (int i = 0; i < kFists; ++i) {
        engine::GameObject* go = engine::GameObject::Create("Fist Arm");
        go->transform()->SetParent(owner.body->transform(), false);
        auto* arm = go->AddComponent<TaongGBurstArm>();
        engine::GameObject* hook = engine::GameObject::Create("Fist");
        hook->transform()->SetParent(go->transform(), false);
        arm->hookTransform = hook->transform();
        arm->action = owner.action;
        arm->fistHitValues = &fist;
        arm->hitTags = {"Enemy"};
        arm->maxLength = 3.2f;
        arm->Expand(360.0f * static_cast<float>(i) / kFists, 100.0f);
        arm->length = arm->maxLength;  // out at full length
        arm->SetArrowLength();
        arms.push_back(arm);
    }
    for (TaongGBurstArm* arm : arms) arm->Update();  // the first frame makes the buffers
    long allocations = 0, frames = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        for (TaongGBurstArm* arm : arms) arm->Update();
        allocations += gAllocations.load() - before;
        ++frames;
    }
    // The engine's overlap queries alone, at the same eight fists: what of the count is theirs.
    std::vector<engine::Collider2D*> buffer(HitBox::kBufferSize, nullptr);
    const long queriesBefore = gAllocations.load();
    for (int n = 0; n < 100; ++n)
        for (TaongGBurstArm* arm : arms)
            engine::Physics2D::OverlapBoxNonAlloc(arm->hookTransform->position().xy(), fist.attackHitSize,
                                                  0.0f, buffer, HitBox::AttackLayerMask());
    state.counters["query_allocs"] = static_cast<double>(gAllocations.load() - queriesBefore) / 100.0;
    long struck = 0;
    for (TaongGBurstArm* arm : arms) struck += static_cast<long>(arm->previousHits.size());
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["struck"] = static_cast<double>(struck);
}
BENCHMARK(BM_BurstFistsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
