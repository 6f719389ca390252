// Engine systems: the animator (state machine alone and as components applying poses and sending
// events), curve evaluation and the tween runner.
#include <benchmark/benchmark.h>

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/core/Engine.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"
#include "engine/util/Log.h"

using namespace engine;

namespace {

// Inputs are built before each timed loop, and an iteration then advances them by one small step:
// a 60 Hz frame for the animators and tweens, 0.001 of curve time for the curve. Both animator
// benchmarks take the same controller from a registry loaded once, and give 100 fighters the same
// parameters and attack rhythm, so the gap between their times is the cost of the component layer.
// The benchmarks that use shared engine state clear it before and after their run, so one does not
// add load to the next.
constexpr float kDt = 1.0f / 60.0f;

// Loads on the first call, which each caller makes before its timed loop, so the load stays out of
// the measured time.
DataRegistry& Data() {
    static DataRegistry data;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        EngineData::Register(data);
        data.LoadOrThrow(DataRegistry::DesignDataDir());
    }
    return data;
}

std::shared_ptr<const AnimatorController> Fighter() {
    return Data().FindShared<AnimatorController>(AnimatorController::kType, "demo_fighter");
}

// Takes the demo fighter's events.
struct FighterEvents : Component {
    int hits = 0;
    void PlaySound(const AssetRef&) {}
    void ActivateAttack(int) { ++hits; }
    void StopAttack() {}
    KLONDERS_METHODS(FighterEvents, Component, {"PlaySound", &FighterEvents::PlaySound},
                     {"ActivateAttack", &FighterEvents::ActivateAttack},
                     {"StopAttack", &FighterEvents::StopAttack})
};

void BM_AnimatorRuntime100(benchmark::State& state) {
    auto controller = Fighter();
    std::vector<AnimatorRuntime> fighters(100);
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        fighters[i].SetController(controller);
        // Even fighters get 0 and odd ones 1. The attackers below are 0, 5, 10 and so on up to 95,
        // so ten come from each half.
        fighters[i].SetInteger("movement speed", static_cast<int>(i % 2));
    }
    int frame = 0;
    for (auto _ : state) {
        // Every 30 frames a fifth of them attack: transitions, exit times and events in the mix.
        if (++frame % 30 == 0)
            for (std::size_t i = 0; i < fighters.size(); i += 5) fighters[i].SetTrigger("attack");
        for (auto& f : fighters) f.Update(kDt);
    }
    // Rate and invert together give seconds per fighter update: 1,000 iterations in 0.05 s are
    // 100,000 updates, so 5e-7, which the console prints as 500n.
    state.counters["per_fighter_ns"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimatorRuntime100)->Unit(benchmark::kMicrosecond);

// The frame's animation phase for 100 fighter objects: state machines, sprite and colour tracks
// applied to their renderers, attack events sent to a component by name.
void BM_AnimatorComponents100(benchmark::State& state) {
    Engine::ResetForTests();
    Log::SetEchoToStderr(false);
    auto controller = Fighter();
    std::vector<Animator*> fighters;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = GameObject::Create("Fighter");
        GameObject::Create("Body")->transform()->SetParent(go->transform(), false);
        go->AddComponent<SpriteRenderer>();
        go->AddComponent<FighterEvents>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(controller);
        a->SetInteger("movement speed", i % 2);
        fighters.push_back(a);
    }
    // Stepping this system directly keeps the other phases of an engine frame out of the time.
    AnimationSystem& system = AnimationSystem::Get();
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (std::size_t i = 0; i < fighters.size(); i += 5) fighters[i]->SetTrigger("attack");
        system.StepAll(kDt, kDt);
    }
    state.counters["per_fighter_ns"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 100,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::ResetForTests();
}
BENCHMARK(BM_AnimatorComponents100)->Unit(benchmark::kMicrosecond);

void BM_CurveEvaluate(benchmark::State& state) {
    // Keys at 0, 0.3, 0.7 and 1 make three segments, and the sweep of t crosses them all about
    // every 1,000 iterations.
    AnimationCurve c{Keyframe(0, 0, 0, 2), Keyframe(0.3f, 0.5f, 1, 1), Keyframe(0.7f, 0.8f, 0.5f, 0.5f),
                     Keyframe(1, 1, 0, 0)};
    float t = 0;
    for (auto _ : state) {
        t += 0.001f;
        if (t > 1) t = 0;
        benchmark::DoNotOptimize(c.Evaluate(t));
    }
}
BENCHMARK(BM_CurveEvaluate);

void BM_Tweens1000(benchmark::State& state) {
    TweenRunner::Default().KillAll();
    std::vector<float> values(1000);
    // The lambdas hold references into the vector, so it must not grow while the tweens live. At
    // 1/60 s an update, a duration of 1e9 s needs some 6e10 updates, so no tween finishes and the
    // load stays at 1,000.
    for (auto& v : values)
        Tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1e9f).SetEase(Ease::InOutSine);
    for (auto _ : state) TweenRunner::Default().Update(kDt, kDt);
    // Must come before the vector goes out of scope, or the runner would keep tweens that point
    // into freed memory.
    TweenRunner::Default().KillAll();
}
BENCHMARK(BM_Tweens1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
