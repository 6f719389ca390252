// The player's control on a klonder of the arena, headless: one frame of two fingers dragging
// through the gesture controller (records, drag, run), and one auto-aim decision among twelve
// grunts, none in reach, so that every probe runs before the run-to probe finds one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/InputSource.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "player/AutoAimController.h"
#include "player/PlayerAction.h"
#include "player/input/PlayerController.h"
#include "stage/ArenaScene.h"

namespace {

// Builds an arena on a fresh temporary data folder, runs `body` and cleans up.
void WithArena(benchmark::State& state, const ArenaOptions& options,
               const std::function<void(ArenaScene&)>& body) {
    engine::Log::SetEchoToStderr(false);
    std::string dir = (std::filesystem::temp_directory_path() / "klonders-player-bench-XXXXXX").string();
    std::string errors;
    if (!::mkdtemp(dir.data()) || !ArenaScene::LoadDesignData(&errors)) {
        state.SkipWithError(("no arena: " + errors).c_str());
        return;
    }
    engine::Engine::ResetForTests();
    platform::Platform::InstallTestDoubles(dir);
    engine::UiSystem::Install();
    {
        ArenaScene arena;
        arena.Build(options);
        if (!arena.ActiveKlonder().controller())
            state.SkipWithError("the arena has no klonder");
        else
            body(arena);
    }
    engine::Engine::ResetForTests();
    platform::Platform::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_GestureFrameTwoFingers(benchmark::State& state) {
    ArenaOptions options;
    options.team = {"tavrin"};
    options.enemyPositions.clear();
    WithArena(state, options, [&](ArenaScene& arena) {
        PlayerController* controller = arena.ActiveKlonder().controller();
        using engine::InputSource;
        using engine::TouchPhase;
        InputSource::PushTouch(0, {300, 900}, TouchPhase::Began);
        InputSource::PushTouch(1, {800, 900}, TouchPhase::Began);
        ArenaScene::Step();
        // This frame's touches stay in the list: every pass reads two moved fingers.
        InputSource::PushTouch(0, {420, 960}, TouchPhase::Moved);
        InputSource::PushTouch(1, {700, 860}, TouchPhase::Moved);
        ArenaScene::Step();
        for (auto _ : state) {
            controller->Update();
            benchmark::DoNotOptimize(controller->recorder.records.data());
        }
    });
}
BENCHMARK(BM_GestureFrameTwoFingers);

void BM_AutoAimAmongTwelveEnemies(benchmark::State& state) {
    ArenaOptions options;
    options.team = {"tavrin"};
    options.klonderPosition = {0, 0};
    options.enemyPositions.clear();
    for (int i = 0; i < 12; ++i)  // out of reach and of the widened box, inside the run-to probe
        options.enemyPositions.push_back({(i % 2 == 0 ? 1.0f : -1.0f) * (2.2f + 0.3f * (i / 2)),
                                          -1.0f + 0.4f * static_cast<float>(i % 6)});
    WithArena(state, options, [&](ArenaScene& arena) {
        ArenaFighter k = arena.ActiveKlonder();
        AutoAimController* aim = k.autoAim();
        const AttackHitValues* step = k.playerAction()->normalAttackHitValues.at(0);
        aim->StartAutoAim(step);  // starts the run; later decisions find it running
        using Request = AutoAimController::AutoAimInfo::RequestAction;
        long held = 0;
        for (auto _ : state) held += aim->StartAutoAim(step).requestAction == Request::CANCEL_ATTACK ? 1 : 0;
        state.counters["held"] =
            benchmark::Counter(static_cast<double>(held), benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK(BM_AutoAimAmongTwelveEnemies);

}  // namespace

BENCHMARK_MAIN();
