// Engine core costs: per-component Update, routine resume, delayed call, Instantiate + Destroy.
// Each figure is per item (per_item, in seconds), with the frame's fixed overhead spread over the batch.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// The body is a single increment, so the measured time is almost wholly the engine's cost of
// reaching Update.
struct Ticker : Component {
    int n = 0;
    void Update() override { ++n; }
};

// Serves two benchmarks: Loop is what the routine benchmark resumes, Ping is what the delayed-call
// benchmark fires. It has no Update of its own, which keeps that cost out of both.
struct Idle : Component {
    int n = 0;
    Routine Loop() {
        // Never finishes, so the number of live routines stays constant however many iterations
        // are run.
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    }
    void Ping() { ++n; }
    // Lists Ping under its name, since Invoke is given the string "Ping" and not a pointer to the
    // method.
    KLONDERS_METHODS(Idle, Component, {"Ping", &Idle::Ping})
};

// PartA to PartE together make up the object that the two Instantiate benchmarks create: plain
// numbers, a reference, a string, one Update and one LateUpdate. Both use the same five, so the
// template and clone figures can be compared.
struct PartA : Component {
    float hp = 10;
};
struct PartB : Component {
    int id = 3;
    void Update() override { ++id; }
};
struct PartC : Component {
    Ref<Transform> target;
};
struct PartD : Component {
    void LateUpdate() override {}
};
struct PartE : Component {
    std::string label = "enemy";
};

// The rate flag multiplies the count by the iterations and divides by the elapsed time, and the
// invert flag turns items per second into seconds per item. With 10000 items and 2 ms an
// iteration, the rate is 5 million a second and the counter shows 2e-7, or 200 ns.
void PerItem(benchmark::State& state, double itemsPerIteration) {
    state.counters["per_item"] = benchmark::Counter(
        itemsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Has to run before anything is created: objects left from an earlier run would be ticked too and
// inflate the figure. The library may call a benchmark function several times while it settles on
// an iteration count, so each call sets up from nothing.
void Fresh() {
    Log::SetEchoToStderr(false);
    Engine::ResetForTests();
}

}  // namespace

static void BM_UpdatePerComponent(benchmark::State& state) {
    Fresh();
    const int n = static_cast<int>(state.range(0));
    // One component per object, so the figure includes the cost of walking from object to object.
    for (int i = 0; i < n; ++i) GameObject::Create("t")->AddComponent<Ticker>();
    Engine::Tick(1.0f / 60.0f);  // Starts
    for (auto _ : state) Engine::Tick(1.0f / 60.0f);
    PerItem(state, n);
    Engine::ResetForTests();
}
BENCHMARK(BM_UpdatePerComponent)->Arg(10000);

static void BM_RoutineResume(benchmark::State& state) {
    Fresh();
    const int n = static_cast<int>(state.range(0));
    // 10000 routines become 100 objects with 100 routines each. The argument must be a multiple of
    // 100, as PerItem divides by n: 250 would start only 200.
    for (int i = 0; i < n / 100; ++i) {
        auto* c = GameObject::Create("r")->AddComponent<Idle>();
        for (int k = 0; k < 100; ++k) c->StartRoutine(c->Loop());
    }
    Engine::Tick(1.0f / 60.0f);
    for (auto _ : state) Engine::Tick(1.0f / 60.0f);
    PerItem(state, n);
    Engine::ResetForTests();
}
BENCHMARK(BM_RoutineResume)->Arg(10000);

static void BM_InvokeScheduleAndFire(benchmark::State& state) {
    Fresh();
    const int n = static_cast<int>(state.range(0));
    std::vector<Idle*> comps;
    for (int i = 0; i < 100; ++i) comps.push_back(GameObject::Create("i")->AddComponent<Idle>());
    Engine::Tick(1.0f / 60.0f);
    for (auto _ : state) {
        // The calls go round the 100 components, ten on each when n is 1000. With no delay they
        // are due by the tick that follows, so scheduling and firing are timed together and the
        // queue does not grow between iterations.
        for (int i = 0; i < n; ++i) comps[static_cast<std::size_t>(i % 100)]->Invoke("Ping", 0.0f);
        Engine::Tick(1.0f / 60.0f);
    }
    PerItem(state, n);
    Engine::ResetForTests();
}
BENCHMARK(BM_InvokeScheduleAndFire)->Arg(1000);

static void BM_InstantiateDestroyTemplate(benchmark::State& state) {
    Fresh();
    Templates::Register("Enemy", [] {
        GameObject* go = GameObject::Create("Enemy");
        go->AddComponent<PartA>();
        go->AddComponent<PartB>();
        go->AddComponent<PartC>()->target = go->transform();
        go->AddComponent<PartD>();
        go->AddComponent<PartE>();
        return go;
    });
    const int n = static_cast<int>(state.range(0));
    // Sized once outside the timed loop, so storing the pointers allocates nothing while the clock
    // runs.
    std::vector<GameObject*> made(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            made[static_cast<std::size_t>(i)] = Object::Instantiate("Enemy", Vector3{}, Quaternion{});
        for (GameObject* go : made) Object::Destroy(go);
        // Timed on purpose: work the engine puts off until a frame runs is paid for in the
        // iteration that caused it.
        Engine::Tick(1.0f / 60.0f);
    }
    PerItem(state, n);
    Engine::ResetForTests();
}
BENCHMARK(BM_InstantiateDestroyTemplate)->Arg(100);

static void BM_InstantiateDestroyClone(benchmark::State& state) {
    Fresh();
    GameObject* proto = GameObject::Create("Proto");
    proto->AddComponent<PartA>();
    proto->AddComponent<PartB>();
    proto->AddComponent<PartC>()->target = proto->transform();
    proto->AddComponent<PartD>();
    proto->AddComponent<PartE>();
    // Switched off so that the prototype's own Update and LateUpdate do not add to the ticks being
    // timed.
    proto->SetActive(false);
    const int n = static_cast<int>(state.range(0));
    std::vector<GameObject*> made(static_cast<std::size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) made[static_cast<std::size_t>(i)] = Object::Instantiate(proto);
        for (GameObject* go : made) Object::Destroy(go);
        Engine::Tick(1.0f / 60.0f);
    }
    PerItem(state, n);
    Engine::ResetForTests();
}
BENCHMARK(BM_InstantiateDestroyClone)->Arg(100);

BENCHMARK_MAIN();
