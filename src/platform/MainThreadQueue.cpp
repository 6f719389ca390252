/*
 * Collects callbacks under a mutex and runs the due ones on the thread that calls Pump. Time moves
 * only in Pump, so delays count pumped seconds, not wall time.
 */
#include "platform/MainThreadQueue.h"

#include <algorithm>

namespace platform {

void MainThreadQueue::Post(std::function<void()> fn, double delaySeconds) {
    std::lock_guard lock(mutex_);
    items_.push_back(Item{now_ + std::max(0.0, delaySeconds), seq_++, pump_, std::move(fn)});
}

void MainThreadQueue::Pump(double dt) {
    std::vector<Item> due;
    {
        std::lock_guard lock(mutex_);
        now_ += std::max(0.0, dt);
        std::uint64_t current = pump_++;
        // Items posted by callbacks of this pump carry current + 1 and wait for the next one.
        auto it = std::stable_partition(items_.begin(), items_.end(), [&](const Item& i) {
            return !(i.due <= now_ && i.postedInPump <= current);
        });
        due.assign(std::make_move_iterator(it), std::make_move_iterator(items_.end()));
        items_.erase(it, items_.end());
    }
    // With due times 1.0 and 0.5 both passed in one long pump, 0.5 runs first.
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // Run outside the lock: a callback that posts would otherwise deadlock. Clear no longer
    // reaches these items.
    for (auto& i : due) i.fn();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(mutex_);
    items_.clear();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

double MainThreadQueue::Time() const {
    std::lock_guard lock(mutex_);
    return now_;
}

}  // namespace platform
