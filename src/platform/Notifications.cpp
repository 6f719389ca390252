/*
 * Keeps at most one plan per id and shows those whose local due time has passed. Pump settles the
 * plan list before showing anything.
 */
#include "platform/Notifications.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace platform {

void Notifications::Schedule(int id, TimeSpan delay, const std::string& title, const std::string& text,
                             const Options& options, std::optional<TimeSpan> repeatInterval) {
    if (repeatInterval && repeatInterval->ticks <= 0) {
        engine::Log::Warning("Notifications: repeat interval of notification " + std::to_string(id) +
                             " is not positive; it shows once");
        repeatInterval.reset();
    }
    DateTime now = Clock::Now();
    Plan plan{id, title, text, options, now.Add(delay.ticks < 0 ? TimeSpan() : delay), repeatInterval, now};
    // The new plan has copied its strings by now, so title or text may refer to the plan removed
    // here.
    Cancel(id);
    plans_.push_back(std::move(plan));
}

void Notifications::Cancel(int id) {
    std::erase_if(plans_, [id](const Plan& p) { return p.id == id; });
}

void Notifications::CancelAll() {
    plans_.clear();
}

const Notifications::Plan* Notifications::Find(int id) const {
    for (auto& p : plans_)
        if (p.id == id) return &p;
    return nullptr;
}

void Notifications::Pump(double) {
    DateTime now = Clock::Now();
    std::vector<Plan> due;
    // Copies, so Show gets the original due time and may change plans_.
    for (auto& p : plans_)
        if (p.due <= now) due.push_back(p);
    if (due.empty()) return;
    std::stable_sort(due.begin(), due.end(), [](const Plan& a, const Plan& b) { return a.due < b.due; });
    for (auto& p : plans_) {
        if (p.due > now || !p.repeatInterval) continue;
        std::int64_t step = p.repeatInterval->ticks;
        // Due at 5, step 10, now 27: 22 / 10 + 1 = 3 steps, next due at 35. Due exactly now moves
        // one step.
        std::int64_t missed = (now - p.due).ticks / step + 1;
        p.due = p.due.AddTicks(missed * step);
    }
    std::erase_if(plans_, [&](const Plan& p) { return p.due <= now; });
    for (auto& p : due) Show(p);
}

}  // namespace platform
