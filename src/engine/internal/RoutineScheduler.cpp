/*
 * Runs coroutine routines for components and the engine. Start runs a new routine up to its first
 * wait, BeginWait records what it waits for, and RunFramePass or RunEndOfFramePass resumes it once
 * that is met. Each RoutineState is shared between routines_ and the handles. Finish ends a
 * routine, destroys its frames and wakes the routines awaiting it, but the entry stays in
 * routines_ until a pass ends with Compact, so index walks stay valid while routines start or stop
 * others.
 */
#include "engine/internal/RoutineScheduler.h"

#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"

namespace engine {

using detail::RoutineState;
using detail::WaitKind;

RoutineScheduler& RoutineScheduler::Get() {
    // Allocated once and never deleted, so it can still be used while static objects are
    // destroyed.
    static RoutineScheduler* s = new RoutineScheduler();
    return *s;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto st = std::make_shared<RoutineState>();
    Routine::Handle h = routine.Release();
    // An empty routine gives a handle that is already finished and never enters routines_.
    if (!h) {
        st->finished = true;
        return RoutineHandle(std::move(st));
    }
    h.promise().state = st.get();
    st->root = h;
    st->leaf = h;
    st->owner = owner;
    if (owner) ++owner->routineCount_;
    routines_.push_back(st);
    Resume(st.get());
    return RoutineHandle(std::move(st));
}

void RoutineScheduler::BeginWait(RoutineState* s, std::coroutine_handle<> leaf, WaitKind kind) {
    // The leaf is the innermost suspended coroutine; Resume continues there, not at the root.
    s->leaf = leaf;
    s->wait = kind;
    s->waitFrame = static_cast<std::uint64_t>(Time::frameCount());
    s->waitPass = pass_;
    // Leaving an earlier await must lower that routine's waiter count, or WakeWaitersOf would look
    // for a waiter that is gone.
    if (s->awaited) {
        --s->awaited->waiters;
        s->awaited.reset();
    }
    s->predicate = nullptr;
}

void RoutineScheduler::Resume(RoutineState* s) {
    s->wait = WaitKind::None;
    s->running = true;
    s->leaf.resume();
    s->running = false;
    // A stop asked for while the routine ran is carried out here, because a coroutine frame must
    // not be destroyed while it executes.
    if (s->root.done() || s->stopRequested) Finish(s);
}

void RoutineScheduler::DestroyFrames(RoutineState* s) {
    // Destroying the root frame destroys the nested routines it awaits (they live in its frame).
    std::coroutine_handle<> root = s->root;
    s->root = {};
    s->leaf = {};
    if (root) root.destroy();
}

void RoutineScheduler::Finish(RoutineState* s) {
    if (s->finished) return;
    bool natural = !s->stopRequested;
    // Set before the frames go: destructors run by DestroyFrames may call Stop again, which then
    // does nothing.
    s->finished = true;
    if (s->owner) --s->owner->routineCount_;
    s->owner = nullptr;
    s->wait = WaitKind::None;
    s->predicate = nullptr;
    if (s->awaited) {
        --s->awaited->waiters;
        s->awaited.reset();
    }
    dirty_ = true;
    DestroyFrames(s);
    if (s->waiters > 0) WakeWaitersOf(s, natural);
}

// Routines that awaited `s` go on: at once when it ended by itself (so the parent continues in
// the same pass), else at the next routine pass (a stop may come from anywhere, e.g. SetActive).
void RoutineScheduler::WakeWaitersOf(RoutineState* s, bool immediately) {
    // Walks by index because Resume may start routines and grow the vector.
    for (std::size_t i = 0; i < routines_.size() && s->waiters > 0; ++i) {
        RoutineState* r = routines_[i].get();
        if (r->finished || r->wait != WaitKind::Routine || r->awaited.get() != s) continue;
        --s->waiters;
        r->awaited.reset();
        if (immediately && !r->running) {
            Resume(r);
        } else {
            r->wait = WaitKind::Frame;
            // Frame 0 passes the waitFrame check of RunFramePass in any later frame.
            r->waitFrame = 0;
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    RoutineState* s = state.get();
    if (!s || s->finished) return;
    s->stopRequested = true;
    if (!s->running) Finish(s);
}

void RoutineScheduler::StopAllOf(const Component* owner) {
    for (std::size_t i = 0; i < routines_.size() && owner->routineCount_ > 0; ++i) {
        RoutineState* s = routines_[i].get();
        if (s->finished || s->owner != owner) continue;
        s->stopRequested = true;
        if (!s->running) Finish(s);
    }
}

void RoutineScheduler::RunFramePass() {
    ++pass_;
    const std::uint64_t frame = static_cast<std::uint64_t>(Time::frameCount());
    // The margin absorbs rounding: with until = 2.0, a time of 1.9999995 already counts as
    // reached.
    const double now = Time::timeAsDouble() + 1e-6;
    const double unscaledNow = Time::unscaledTimeAsDouble() + 1e-6;
    // Routines started during the pass lie past n; Start has already run their first step.
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        // A wait begun in frame 10 is skipped in frame 10 and looked at from frame 11 on.
        if (s->finished || s->running || s->waitFrame >= frame) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::Seconds:
                ready = now >= s->until;
                break;
            case WaitKind::Realtime:
                ready = unscaledNow >= s->until;
                break;
            case WaitKind::Until:
            case WaitKind::While:
                try {
                    bool v = s->predicate ? s->predicate() : true;
                    ready = s->wait == WaitKind::Until ? v : !v;
                } catch (const std::exception& e) {
                    Log::Error(std::string("Exception in a routine's wait condition: ") + e.what() +
                               "; the routine is stopped");
                    s->stopRequested = true;
                    Finish(s);
                    continue;
                }
                break;
            default:
                break;
        }
        if (ready) Resume(s);
    }
    if (dirty_) Compact();
}

void RoutineScheduler::RunEndOfFramePass() {
    ++pass_;
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* s = routines_[i].get();
        // A routine that waits again in pass 8 records waitPass 8 and so is not resumed until a
        // later pass.
        if (s->finished || s->running || s->wait != WaitKind::EndOfFrame || s->waitPass >= pass_) continue;
        Resume(s);
    }
    if (dirty_) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_,
                  [](const std::shared_ptr<RoutineState>& s) { return s->finished && !s->running; });
    dirty_ = false;
}

void RoutineScheduler::ResetForTests() {
    // Routines of components were ended as their owners died; engine-owned ones end here.
    std::vector<std::shared_ptr<RoutineState>> all;
    // With routines_ emptied first, Finish finds no waiters to wake, so none runs on during the
    // reset.
    all.swap(routines_);
    for (auto& s : all) {
        if (s->finished) continue;
        s->stopRequested = true;
        Finish(s.get());
    }
    routines_.clear();
    dirty_ = false;
}

}  // namespace engine
