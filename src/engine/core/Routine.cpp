/*
 * Connects routines to the scheduler: each wait records in the shared RoutineState what the
 * routine waits for, and nested routines pass control straight to one another. A nested child
 * borrows its parent's state, so a whole chain of awaits counts as one started routine whose
 * `leaf` is the frame to resume. The simple waits call BeginWait first and then fill in the field
 * that goes with their kind.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"
#include "engine/internal/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

// Destroys the frame held before and empties the source, so that one Routine owns a frame at a
// time. Without the self check, h_ would be destroyed and then kept.
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

// After Release() h_ is empty and the frame is left alone. An awaited child lives in its parent's
// frame, so destroying a suspended parent destroys the child too.
Routine::~Routine() {
    if (h_) h_.destroy();
}

// Returning h_ resumes the child directly, without a pass through the scheduler. If A awaits B and
// B awaits C, leaf moves from A to B to C, and a wait inside C later resumes C, not A.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = h_.promise();
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->leaf = h_;
    return h_;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A stopped (or failed) routine does not go back to the routine that awaited it: the
    // scheduler ends the whole chain when control returns to it.
    if (p.continuation && !(p.state && p.state->stopRequested)) {
        // Must come before the parent resumes: the parent may then destroy this child's frame, and
        // leaf would point to freed memory.
        if (p.state) p.state->leaf = p.continuation;
        return p.continuation;
    }
    // The no-op handle gives control back to whoever called resume(). An outermost routine ends
    // here too, having no continuation.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrows the exception now being handled, to find its type. It goes no further than this
        // function, so an awaiting parent can't catch it; the stop flag below ends the chain
        // instead.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("Exception in a routine: " + what + "; the routine is stopped");
    if (state) state->stopRequested = true;
}

void RoutineHandle::await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState* s = h.promise().state;
    if (!s) return;
    RoutineScheduler::Get().BeginWait(s, h, detail::WaitKind::Routine);
    // await_ready has let finished and empty handles through without suspending, so state_ is not
    // null here. The shared pointer keeps the awaited state alive while this routine waits.
    s->awaited = state_;
    ++state_->waiters;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState* s = h.promise().state;
    if (!s) return;
    RoutineScheduler::Get().BeginWait(s, h, detail::WaitKind::Seconds);
    // An absolute time on the scaled clock: 0.5 seconds asked for at 10.0 gives 10.5.
    s->until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState* s = h.promise().state;
    if (!s) return;
    RoutineScheduler::Get().BeginWait(s, h, detail::WaitKind::Realtime);
    // Same sum on the unscaled clock, so a time scale of 0 does not hold it up.
    s->until = Time::unscaledTimeAsDouble() + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState* s = h.promise().state;
    if (s) RoutineScheduler::Get().BeginWait(s, h, detail::WaitKind::Frame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    detail::RoutineState* s = h.promise().state;
    if (s) RoutineScheduler::Get().BeginWait(s, h, detail::WaitKind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    detail::RoutineState* s = h.promise().state;
    if (!s) return;
    RoutineScheduler::Get().BeginWait(s, h, detail::WaitKind::Until);
    // Moved, not copied: the awaiter is used for one wait and doesn't need it afterwards.
    s->predicate = std::move(predicate);
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    detail::RoutineState* s = h.promise().state;
    if (!s) return;
    RoutineScheduler::Get().BeginWait(s, h, detail::WaitKind::While);
    s->predicate = std::move(predicate);
}

// The lambda holds its own shared pointer, so the operation outlives the caller's copy. A null op
// counts as done, but the wait still suspends once, as WaitUntil is not ready at the start.
WaitUntil operator co_await(const std::shared_ptr<AsyncOperation>& op) {
    return WaitUntil([op] { return !op || op->isDone(); });
}

}  // namespace engine
