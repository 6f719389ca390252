/*
 * Runs the frame: Tick steps through the world lists, routines, delayed calls, scene operations
 * and phase hooks in a fixed order. Hooks are registered systems or plain handlers, kept in one
 * list per phase in a single process-wide state. That state also holds the current phase and the
 * in-frame flag, which makes Tick and ResetForTests refuse to run inside a frame. Where a phase
 * has built-in work, that work comes before its hooks.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/StaticState.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/internal/DelayedCalls.h"
#include "engine/internal/RoutineScheduler.h"
#include "engine/internal/World.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"

namespace engine {

namespace {

// Count is the number of real phases and sizes the per-phase arrays, so it must stay the last
// enumerator.
constexpr int kPhases = static_cast<int>(FramePhase::Count);

struct Handler {
    Engine::HandlerId id;
    std::function<void()> fn;
};

struct EngineState {
    std::vector<EngineSystem*> systems[kPhases];
    std::vector<Handler> handlers[kPhases];
    Engine::HandlerId nextId = 1;
    bool inFrame = false;
    FramePhase phase = FramePhase::Input;
};

EngineState& E() {
    // Never deleted, so static destructors running at exit can still reach the state.
    static auto* s = new EngineState();
    return *s;
}

// Systems run before handlers, each in registration order. Each call has its own try block, so one
// that throws a std::exception is logged and the rest still run.
void RunHooks(FramePhase phase) {
    auto& e = E();
    e.phase = phase;
    const int p = static_cast<int>(phase);
    if (!e.systems[p].empty()) {
        // Iterates over a copy because a system may register or unregister others. Such changes
        // count from the next pass, so a system unregistered midway is still called once more and
        // must still exist then.
        std::vector<EngineSystem*> systems = e.systems[p];
        for (EngineSystem* s : systems) {
            try {
                s->OnPhase(phase);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in an engine system (") + FramePhaseName(phase) +
                           "): " + ex.what());
            }
        }
    }
    if (!e.handlers[p].empty()) {
        std::vector<Handler> handlers = e.handlers[p];  // a handler may add or remove handlers
        for (auto& h : handlers) {
            try {
                h.fn();
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in a phase handler (") + FramePhaseName(phase) +
                           "): " + ex.what());
            }
        }
    }
}

}  // namespace

const char* FramePhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input:
            return "Input";
        case FramePhase::UIEvents:
            return "UIEvents";
        case FramePhase::FixedUpdate:
            return "FixedUpdate";
        case FramePhase::Physics:
            return "Physics";
        case FramePhase::Update:
            return "Update";
        case FramePhase::Routines:
            return "Routines";
        case FramePhase::DelayedCalls:
            return "DelayedCalls";
        case FramePhase::Animation:
            return "Animation";
        case FramePhase::LateUpdate:
            return "LateUpdate";
        case FramePhase::Tweens:
            return "Tweens";
        case FramePhase::Draw:
            return "Draw";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
        case FramePhase::Destroy:
            return "Destroy";
        case FramePhase::SceneOperations:
            return "SceneOperations";
        case FramePhase::Services:
            return "Services";
        case FramePhase::Count:
            break;
    }
    return "?";
}

// The frame, in one place. The order is part of the engine's contract (see FramePhase).
void Engine::Tick(float realDt) {
    auto& e = E();
    if (e.inFrame) {
        Log::Error("Engine::Tick called from inside a frame; ignored");
        return;
    }
    e.inFrame = true;
    World& world = World::Get();
    RoutineScheduler& routines = RoutineScheduler::Get();

    Time::BeginFrame(realDt);
    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::UIEvents);
    while (Time::BeginFixedStep()) {
        // Set on every step, because the Physics hooks of the previous step leave the phase at
        // Physics. The loop may run no step or several in one frame.
        e.phase = FramePhase::FixedUpdate;
        world.RunList(World::kFixedUpdate);
        RunHooks(FramePhase::FixedUpdate);
        RunHooks(FramePhase::Physics);
        Time::EndFixedStep();
    }
    e.phase = FramePhase::Update;
    // Starts come before the Update list, so a component's Start has run before its first Update.
    world.RunStarts();
    world.RunList(World::kUpdate);
    RunHooks(FramePhase::Update);
    e.phase = FramePhase::Routines;
    routines.RunFramePass();
    RunHooks(FramePhase::Routines);
    e.phase = FramePhase::DelayedCalls;
    DelayedCalls::Get().RunPass();
    RunHooks(FramePhase::DelayedCalls);
    RunHooks(FramePhase::Animation);
    e.phase = FramePhase::LateUpdate;
    world.RunList(World::kLateUpdate);
    RunHooks(FramePhase::LateUpdate);
    RunHooks(FramePhase::Tweens);
    RunHooks(FramePhase::Draw);
    e.phase = FramePhase::EndOfFrame;
    routines.RunEndOfFramePass();
    RunHooks(FramePhase::EndOfFrame);
    e.phase = FramePhase::Destroy;
    world.RunDestroyPass();
    RunHooks(FramePhase::Destroy);
    e.phase = FramePhase::SceneOperations;
    SceneManager::AdvanceOperations();
    RunHooks(FramePhase::SceneOperations);
    world.FlushGraveyard();
    RunHooks(FramePhase::Services);
    // Between frames the phase reads Input, the same value as before the first frame.
    e.phase = FramePhase::Input;
    e.inFrame = false;
}

void Engine::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Tick(dt);
}

bool Engine::RunUntil(const std::function<bool()>& pred, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before each tick, so a condition that already holds runs no frame. With maxFrames
        // 3 there are at most 3 ticks and 4 tests, the last one after the loop.
        if (pred()) return true;
        Tick(dt);
    }
    return pred();
}

Engine::HandlerId Engine::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
    auto& e = E();
    HandlerId id = e.nextId++;
    // Ids begin at 1, so 0 can mean that nothing was added. A refused call still uses up an id.
    if (phase >= FramePhase::Count || !handler) return 0;
    e.handlers[static_cast<int>(phase)].push_back({id, std::move(handler)});
    return id;
}

void Engine::RemovePhaseHandler(HandlerId id) {
    // An id does not tell its phase, so every list is searched; an unknown id or 0 removes
    // nothing.
    for (auto& list : E().handlers) std::erase_if(list, [id](const Handler& h) { return h.id == id; });
}

void Engine::RegisterSystem(EngineSystem* system, std::initializer_list<FramePhase> phases) {
    if (!system) return;
    for (FramePhase p : phases) {
        if (p >= FramePhase::Count) continue;
        auto& list = E().systems[static_cast<int>(p)];
        // Registering a system again for the same phase has no effect, so it gets one call per
        // pass of that phase.
        if (std::find(list.begin(), list.end(), system) == list.end()) list.push_back(system);
    }
}

void Engine::UnregisterSystem(EngineSystem* system) {
    for (auto& list : E().systems) std::erase(list, system);
}

RoutineHandle Engine::StartRoutine(Routine routine) {
    // The null owner means that the routine belongs to no component.
    return RoutineScheduler::Get().Start(nullptr, std::move(routine));
}

void Engine::StopRoutine(const RoutineHandle& handle) {
    if (handle.state()) RoutineScheduler::Get().Stop(handle.state());
}

bool Engine::inFrame() {
    return E().inFrame;
}

FramePhase Engine::currentPhase() {
    return E().phase;
}

void Engine::ResetForTests() {
    auto& e = E();
    if (e.inFrame) {
        Log::Error("Engine::ResetForTests called from inside a frame; ignored");
        return;
    }
    // The SetUp scope is reset before the engine's own parts and the Session scope last, after the
    // systems' OnReset calls.
    StaticState::Reset(StaticScope::SetUp);
    World::Get().ResetForTests();
    RoutineScheduler::Get().ResetForTests();
    DelayedCalls::Get().ResetForTests();
    SceneManager::ResetForTests();
    Templates::Clear();
    Time::ResetForTests();
    Random::ResetForTests();
    // Handlers are dropped but systems stay registered. nextId is not rewound, so an id kept from
    // before the reset cannot match a new handler.
    for (auto& list : e.handlers) list.clear();
    // A system may be listed under several phases; gathering each one once gives it a single
    // OnReset, and the calls do not disturb the lists being walked.
    std::vector<EngineSystem*> systems;
    for (auto& list : e.systems)
        for (EngineSystem* s : list)
            if (std::find(systems.begin(), systems.end(), s) == systems.end()) systems.push_back(s);
    for (EngineSystem* s : systems) s->OnReset();
    e.phase = FramePhase::Input;
    StaticState::Reset(StaticScope::Session);
}

}  // namespace engine
