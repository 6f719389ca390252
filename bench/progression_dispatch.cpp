// Eight hours of game time of one open dispatch display with its fight, headless at 60 frames a
// second on the test doubles: a running mission whose display refreshes its progress every frame
// while the puppets fight. BM_DispatchEightHours runs the whole mission once and reports the
// mean frame cost and the puppets alive at the end (flat memory: the fight keeps three);
// BM_DispatchFrame measures single frames after an hour of fighting.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "platform/Platform.h"
#include "progression/DispatchAreaDisplay.h"
#include "progression/DispatchSimulationController.h"
#include "progression/DispatchSystem.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct DispatchBench {
    ChapterInfo chapter;
    DispatchSimulationController* simulation = nullptr;

    explicit DispatchBench(const std::string& dir) {
        engine::Log::SetEchoToStderr(false);
        engine::Engine::ResetForTests();
        platform::Platform::InstallTestDoubles(dir);
        auto* system = engine::GameObject::Create("Dispatch System")->AddComponent<DispatchSystem>();
        DispatchInfo slot;
        slot.chapterInfo = &chapter;
        slot.SetDispatch(platform::Clock::Now().AddHours(8));
        system->dispatches.push_back(slot);
        auto* display = engine::GameObject::Create("Dispatch Display")->AddComponent<DispatchAreaDisplay>();
        display->myChapter = &chapter;
        display->simulationControllerPrefab = [this](engine::Transform* parent) {
            auto* go = engine::GameObject::Create("Simulation");
            go->transform()->SetParent(parent, false);
            simulation = go->AddComponent<DispatchSimulationController>();
            simulation->simulationParent = go->transform();
            auto make = [](engine::Transform* p) {
                auto* puppet = engine::GameObject::Create("Puppet")->AddComponent<SimulationCharacter>();
                puppet->transform()->SetParent(p, false);
                return puppet;
            };
            simulation->SetCharacters(make, make);
            return simulation;
        };
        display->UpdateDispatchInfo();
    }
    static void Frames(int n) { engine::Engine::StepFrames(n, kFrame); }
};

std::string Folder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_DispatchEightHours(benchmark::State& state) {
    for (auto _ : state) {
        DispatchBench bench(Folder("klonders_bench_dispatch"));
        DispatchBench::Frames(8 * 3600 * 60);
        state.counters["puppets"] = static_cast<double>(bench.simulation->simulationCharacters.size());
    }
    state.counters["frame_us"] = benchmark::Counter(
        8.0 * 3600 * 60, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_DispatchEightHours)->Iterations(1)->Unit(benchmark::kSecond);

void BM_DispatchFrame(benchmark::State& state) {
    DispatchBench bench(Folder("klonders_bench_dispatch_frame"));
    DispatchBench::Frames(3600 * 60);
    for (auto _ : state) DispatchBench::Frames(1);
    state.counters["puppets"] = static_cast<double>(bench.simulation->simulationCharacters.size());
}
BENCHMARK(BM_DispatchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
