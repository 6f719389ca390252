#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "engine/core/Routine.h"

namespace engine {

// The phases of one frame, in the order Engine::Tick runs them. Phases marked (hook) do nothing
// in the core; other modules fill them with AddPhaseHandler or an EngineSystem. Handlers of a core
// phase run after the core's own work in that phase.
//
//   Input           (hook) read the platform's touches and keys
//   UIEvents        (hook) the UI event system routes pointer events
//   FixedUpdate     per fixed step: FixedUpdate of every started, enabled, active component
//   Physics         (hook) per fixed step, after FixedUpdate: the step, then contact/trigger calls
//   Update          pending Starts first, then Update
//   Routines        routines whose NextFrame / seconds / WaitUntil / WaitWhile wait has ended
//   DelayedCalls    Invoke / InvokeRepeating calls that are due (none at time scale 0)
//   Animation       (hook) animators advance and fire their events
//   LateUpdate      LateUpdate
//   Tweens          (hook) tweens advance
//   Draw            (hook, app only) drawing
//   EndOfFrame      routines waiting for the end of the frame
//   Destroy         deferred and delayed destroys run; Refs to them read empty from here on
//   SceneOperations scene loads and unloads advance (new scenes: Awake, OnEnable, sceneLoaded)
//   Services        (hook) outside services deliver their queued callbacks and events (the
//                   platform layer's pump), with the frame's unscaled time
enum class FramePhase : std::uint8_t {
    Input,
    UIEvents,
    FixedUpdate,
    Physics,
    Update,
    Routines,
    DelayedCalls,
    Animation,
    LateUpdate,
    Tweens,
    Draw,
    EndOfFrame,
    Destroy,
    SceneOperations,
    Services,
    Count
};

const char* FramePhaseName(FramePhase phase);

// A module that takes part in the frame (physics, animation, input, tweens, UI). Registered
// systems stay across Engine::ResetForTests, which calls their OnReset to drop all state.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnPhase(FramePhase phase) = 0;
    virtual void OnReset() {}
};

// Owns the main loop. Everything runs on the calling thread.
class Engine {
public:
    using HandlerId = std::uint64_t;

    // One frame of `realDt` real seconds (the app's clock). Not reentrant: a Tick from inside a
    // frame is refused with an error line.
    static void Tick(float realDt);
    // Tests: n frames of dt each.
    static void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Tests: frames until pred() holds (checked before each frame); false if it never did within
    // maxFrames.
    static bool RunUntil(const std::function<bool()>& pred, int maxFrames, float dt = 1.0f / 60.0f);

    // A handler for one phase; runs after the systems registered for that phase, in the order added.
    // Removed by RemovePhaseHandler or ResetForTests.
    static HandlerId AddPhaseHandler(FramePhase phase, std::function<void()> handler);
    static void RemovePhaseHandler(HandlerId id);
    // A system for several phases (not owned). Stays across ResetForTests.
    static void RegisterSystem(EngineSystem* system, std::initializer_list<FramePhase> phases);
    static void UnregisterSystem(EngineSystem* system);

    // A routine owned by the engine rather than a component: no object stops it.
    static RoutineHandle StartRoutine(Routine routine);
    static void StopRoutine(const RoutineHandle& handle);

    static bool inFrame();
    static FramePhase currentPhase();

    // Back to a fresh start: every object destroyed (with OnDisable/OnDestroy), scenes, the scene
    // registry, templates, routines, delayed calls, phase handlers, scene events, the clocks and
    // the random source reset; registered systems get OnReset; and every reset registered with
    // StaticState runs (manager instances, the game's static lists, flags and hooks). A test
    // fixture's one reset call.
    static void ResetForTests();
};

}  // namespace engine
