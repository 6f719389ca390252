#pragma once
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// One worker thread that runs tasks after a delay, the way an SDK finishes its work off the
// main thread. Destroying the worker drops tasks not yet started and joins the thread.
class BackgroundWorker {
public:
    BackgroundWorker() = default;
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    void Run(std::function<void()> task, std::chrono::milliseconds delay = std::chrono::milliseconds(0));

private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::function<void()> fn;
    };
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Task> tasks_;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace platform
