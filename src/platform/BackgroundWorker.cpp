/*
 * Runs delayed tasks one at a time on a single thread, started by the first Run. The mutex guards
 * the task list and the stop flag, and the condition variable wakes the loop when either changes.
 */
#include "platform/BackgroundWorker.h"

#include <algorithm>

namespace platform {

BackgroundWorker::~BackgroundWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    // A task already running is waited for.
    if (thread_.joinable()) thread_.join();
}

void BackgroundWorker::Run(std::function<void()> task, std::chrono::milliseconds delay) {
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        tasks_.push_back(Task{std::chrono::steady_clock::now() + delay, std::move(task)});
        if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
    }
    wake_.notify_all();
}

void BackgroundWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (tasks_.empty()) {
            wake_.wait(lock);
            continue;
        }
        auto next = std::min_element(tasks_.begin(), tasks_.end(),
                                     [](const Task& a, const Task& b) { return a.due < b.due; });
        if (next->due > std::chrono::steady_clock::now()) {
            // Wakes early when a new task arrives, which may be due sooner.
            wake_.wait_until(lock, next->due);
            continue;
        }
        auto fn = std::move(next->fn);
        tasks_.erase(next);
        // Unlocked while the task runs, so it can call Run itself without a deadlock.
        lock.unlock();
        fn();
        lock.lock();
    }
}

}  // namespace platform
