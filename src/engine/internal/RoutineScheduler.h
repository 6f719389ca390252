#pragma once
// Engine-internal: runs the routines started with Component::StartRoutine / Engine::StartRoutine.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    static RoutineScheduler& Get();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(const std::shared_ptr<detail::RoutineState>& state);
    void StopAllOf(const Component* owner);

    // The frame's Routines phase and EndOfFrame phase.
    void RunFramePass();
    void RunEndOfFramePass();

    // Called by the waits: records what the running routine waits for.
    void BeginWait(detail::RoutineState* state, std::coroutine_handle<> leaf, detail::WaitKind kind);

    std::size_t count() const { return routines_.size(); }
    void ResetForTests();

private:
    void Resume(detail::RoutineState* s);
    void Finish(detail::RoutineState* s);
    void WakeWaitersOf(detail::RoutineState* s, bool immediately);
    void DestroyFrames(detail::RoutineState* s);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::uint64_t pass_ = 1;
    bool dirty_ = false;
};

}  // namespace engine
