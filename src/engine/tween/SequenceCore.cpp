/*
 * Plays nested tweens by moving each to its local time whenever the sequence's own time moves.
 * ApplyCycle turns a new time and loop number into one or two drives, and a forward drive pauses
 * at each callback it passes. The last time and loop are remembered between calls, since callbacks
 * depend on the interval covered. User code may kill the sequence midway, so the loops keep
 * checking for that.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace engine {

bool SequenceCore::Insert(double time, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || tween->nested || tween->killed) {
        Log::Warning(
            "Sequence: a tween that is missing, killed, already in a sequence or the sequence itself cannot "
            "be added");
        return false;
    }
    if (time < 0) time = 0;
    tween->nested = true;
    children_.push_back({tween, time});
    lastStart_ = time;
    // A 0.4 s tween placed at 0.3 on a 0.5 s timeline extends it to 0.7; one that ends earlier
    // leaves the length alone.
    length_ = std::max(length_, time + tween->FullDuration(/*finiteLoops=*/true));
    return true;
}

void SequenceCore::AppendInterval(double seconds) {
    if (seconds > 0) length_ += seconds;
}

void SequenceCore::InsertCallback(double time, std::function<void()> fn) {
    if (time < 0) time = 0;
    Callback cb{time, std::move(fn)};
    // upper_bound places the new entry after those with an equal time, so they fire in the order
    // they were added.
    auto it = std::upper_bound(callbacks_.begin(), callbacks_.end(), cb,
                               [](const Callback& a, const Callback& b) { return a.time < b.time; });
    callbacks_.insert(it, std::move(cb));
    length_ = std::max(length_, time);
}

void SequenceCore::DriveChildren(double to, bool forward) {
    auto step = [&](Child& c) {
        TweenCore& t = *c.tween;
        if (t.killed) return;
        double local = to - c.start;
        if (local < 0) {
            // A tween not yet reached is left alone, as moving it would start it early.
            if (t.initialised) t.GotoTime(0);
            return;
        }
        t.GotoTime(std::min(local, t.FullDuration(true)));
    };
    // Later tweens write last going forwards and earlier ones going backwards, which decides the
    // value when two drive the same property.
    if (forward) {
        for (std::size_t i = 0; i < children_.size() && !killed; ++i) step(children_[i]);
    } else {
        for (std::size_t i = children_.size(); i-- > 0 && !killed;) step(children_[i]);
    }
}

void SequenceCore::Drive(double from, double to) {
    if (to < from) {
        DriveChildren(to, false);
        fresh_ = false;
        return;
    }
    // Stop at each callback on the way so it sees the children as they are at its time.
    for (std::size_t i = 0; i < callbacks_.size() && !killed; ++i) {
        double at = callbacks_[i].time;
        // The start is excluded and the end included: a callback at 0.7 fires in 0.6 to 0.7 but
        // not again in 0.7 to 0.8. fresh_ lets one at time 0 fire when a loop begins.
        bool passed = at > from || (fresh_ && at == from);
        if (!passed || at > to) continue;
        DriveChildren(at, true);
        if (killed) return;
        if (callbacks_[i].fn) {
            auto fn = callbacks_[i].fn;  // a callback may add callbacks
            fn();
        }
    }
    if (!killed) DriveChildren(to, true);
    fresh_ = false;
}

void SequenceCore::ApplyCycle(double cycleTime, long long cycle) {
    if (lastCycle_ < 0) {
        lastCycle_ = cycle;
        lastTime_ = 0;
        fresh_ = true;
    } else if (cycle != lastCycle_) {
        if (loopType == LoopType::Restart) {
            // Covers the rest of the old loop, so its last callbacks fire and its tweens reach
            // their ends before the rewind.
            Drive(lastTime_, length_);  // finish the loop that ended
            if (killed) return;
            RewindChildren();
            lastTime_ = 0;
            fresh_ = true;
        } else {
            // Even loops run forwards and end at the full length, odd ones run back to 0.
            double turn = lastCycle_ % 2 == 0 ? length_ : 0.0;  // where the old loop ended
            Drive(lastTime_, turn);
            if (killed) return;
            lastTime_ = turn;
            if (turn == 0.0) fresh_ = true;
        }
        lastCycle_ = cycle;
    }
    Drive(lastTime_, cycleTime);
    lastTime_ = cycleTime;
}

void SequenceCore::RewindChildren() {
    // Backwards, so the earliest tween restores its start value last.
    for (std::size_t i = children_.size(); i-- > 0;) {
        TweenCore& t = *children_[i].tween;
        if (t.killed || !t.initialised) continue;
        t.GotoTime(0);
        // Cleared so that the tween can start and complete again in the next loop.
        t.startFired = false;
        t.complete = false;
    }
}

void SequenceCore::ApplyStart() {
    RewindChildren();
    lastTime_ = 0;
    lastCycle_ = -1;
    fresh_ = true;
}

void SequenceCore::OnRewind() {
    lastTime_ = 0;
    lastCycle_ = -1;
    fresh_ = true;
}

void SequenceCore::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    callbacks_.clear();
    for (auto& c : children_) c.tween->ReleaseCallbacks();
    // Dropping the children and callbacks also frees whatever they captured, including a handle to
    // this sequence.
    children_.clear();
}

}  // namespace engine
