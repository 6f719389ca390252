// One simulated hour of the endless stage, headless: the arena's fight with no walls and an
// endless spawner of the shipped roster, the klonder swinging its combo every third of a second
// and never falling (its HP is filled each frame). Reports the resident memory after the first
// minute and at the end, and the cost of a frame over the first and the last minute.
// Run by hand: build/default/bench/endless_hour
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>

#include "ArenaBenchSetup.h"
#include "combat/vitals/Vital.h"
#include "engine/core/GameObject.h"
#include "player/PlayerAction.h"
#include "stage/EndlessScene.h"
#include "stage/EndlessSpawner.h"

namespace {

double ResidentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

void BM_EndlessHour(benchmark::State& state) {
    ArenaBenchSetup setup(state, "klonders-endless-bench");
    if (!setup.ok()) return;
    const EndlessSceneData* data = EndlessSceneData::Find(EndlessSceneData::kSceneName);
    if (!data) {
        state.SkipWithError("no endless record");
        return;
    }
    for (auto _ : state) {
        ArenaScene arena;
        EndlessSpawner* spawner = EndlessScene::Assemble(arena, *data);
        ArenaScene::Step();
        constexpr int kMinute = 60 * 60;
        double firstMinuteUs = 0, lastMinuteUs = 0, memoryAfterMinute = 0;
        for (int minute = 0; minute < 60; ++minute) {
            const auto start = std::chrono::steady_clock::now();
            for (int frame = 0; frame < kMinute; ++frame) {
                ArenaFighter klonder = arena.ActiveKlonder();
                if (klonder.hp)
                    klonder.hp->Init(static_cast<int>(klonder.hp->total),
                                     static_cast<int>(klonder.hp->total));
                if (PlayerAction* action = klonder.playerAction();
                    action && frame % 20 == 0 && !action->isAttacking())
                    action->Attack();
                ArenaScene::Step();
            }
            const double us =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                kMinute;
            if (minute == 0) {
                firstMinuteUs = us;
                memoryAfterMinute = ResidentMiB();
            }
            lastMinuteUs = us;
        }
        state.counters["kills"] = spawner->killCount;
        state.counters["first_minute_us_per_frame"] = firstMinuteUs;
        state.counters["last_minute_us_per_frame"] = lastMinuteUs;
        state.counters["rss_mib_after_1_min"] = memoryAfterMinute;
        state.counters["rss_mib_after_60_min"] = ResidentMiB();
    }
}

}  // namespace

BENCHMARK(BM_EndlessHour)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
