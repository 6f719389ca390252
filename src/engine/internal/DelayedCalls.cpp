/*
 * Keeps the calls components have scheduled and runs those due, by time, in one pass per frame.
 * Cancelling only marks an entry; Compact erases it at the end of a pass, so indices stay valid
 * while callbacks schedule or cancel. An owner's invokeCount_ rises on scheduling and falls once,
 * on cancellation or when a one-shot call fires.
 */
#include "engine/internal/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

// Allocated once and never deleted, so it stays usable during static destruction.
DelayedCalls& DelayedCalls::Get() {
    static DelayedCalls* calls = new DelayedCalls();
    return *calls;
}

void DelayedCalls::Schedule(Component* owner, const MethodEntry* entry, double delay, double period,
                            MethodArg arg) {
    if (delay < 0) delay = 0;
    calls_.push_back(
        Call{owner, entry, Time::timeAsDouble() + delay, period, seq_++, pass_, std::move(arg), false});
    ++owner->invokeCount_;
}

void DelayedCalls::Cancel(const Component* owner, std::string_view name) {
    for (auto& c : calls_) {
        if (c.cancelled || c.owner != owner || (!name.empty() && c.entry->name != name)) continue;
        c.cancelled = true;
        --c.owner->invokeCount_;
    }
}

void DelayedCalls::CancelAll(const Component* owner) {
    Cancel(owner, {});
}

bool DelayedCalls::IsPending(const Component* owner, std::string_view name) const {
    for (auto& c : calls_)
        if (!c.cancelled && c.owner == owner && (name.empty() || c.entry->name == name)) return true;
    return false;
}

void DelayedCalls::RunPass() {
    ++pass_;
    if (calls_.empty()) return;
    // At time scale 0 no call runs, but cancelled entries are still erased below.
    if (Time::timeScale() > 0.0f) {
        // The slack lets a call due within a microsecond after the current time run now instead of
        // a pass later.
        const double now = Time::timeAsDouble() + 1e-6;
        due_.clear();
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            const Call& c = calls_[i];
            // pass_ was raised above, so calls scheduled between passes qualify, while one
            // scheduled by a callback carries the current number and waits.
            if (!c.cancelled && c.pass < pass_ && c.at <= now) due_.push_back(i);
        }
        // Calls due at the same time run in the order they were scheduled.
        if (due_.size() > 1)
            std::sort(due_.begin(), due_.end(), [this](std::size_t a, std::size_t b) {
                return calls_[a].at != calls_[b].at ? calls_[a].at < calls_[b].at
                                                    : calls_[a].seq < calls_[b].seq;
            });
        running_ = true;
        std::vector<std::size_t> due;
        due.swap(due_);
        for (std::size_t i : due) {
            // Re-read: earlier calls may have cancelled this one or grown the list.
            Call& c = calls_[i];
            if (c.cancelled) continue;
            Component* owner = c.owner;
            const MethodEntry* entry = c.entry;
            if (c.period > 0) {
                // Steps from the due time, not from now, so lateness does not add up: period 0.5,
                // due at 1.0 and run at 1.2, is next due at 1.5. It fires at most once per pass,
                // even when several periods behind.
                c.at += c.period;
                // The callback may schedule more and reallocate calls_, so c is not touched after
                // the call and the argument is a local copy.
                MethodArg arg = c.arg;
                entry->Call(*owner, arg);
            } else {
                // Retired before the call, so inside the callback IsPending no longer counts it
                // and a Cancel cannot lower invokeCount_ twice.
                c.cancelled = true;
                --owner->invokeCount_;
                MethodArg arg = std::move(c.arg);
                entry->Call(*owner, arg);
            }
        }
        // Hands the buffer back so the next pass reuses its capacity.
        due.clear();
        due_.swap(due);
        running_ = false;
    }
    Compact();
}

void DelayedCalls::Compact() {
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

// After the world's reset every owner is gone (their calls were cancelled as they died).
void DelayedCalls::ResetForTests() {
    calls_.clear();
    due_.clear();
    running_ = false;
}

}  // namespace engine
