#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work that a service hands back to the game: posted from any thread, run on the main thread
// by Pump, never in the pump during which it was posted (so callbacks land on later frames),
// and not before `delaySeconds` of pump time have passed. Items due together run in the order
// they were posted.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn, double delaySeconds = 0.0);
    // Advances pump time by `dt` seconds and runs what is due.
    void Pump(double dt);
    void Clear();
    std::size_t Pending() const;
    double Time() const;

private:
    struct Item {
        double due;
        std::uint64_t seq;
        std::uint64_t postedInPump;
        std::function<void()> fn;
    };
    mutable std::mutex mutex_;
    std::vector<Item> items_;
    double now_ = 0.0;
    std::uint64_t seq_ = 0;
    std::uint64_t pump_ = 0;  // number of pumps started
};

}  // namespace platform
