#pragma once
#include <atomic>
#include <chrono>

#include "platform/Backend.h"

namespace app {

// The desktop backend for headless runs: every dependency is there and the answer is given at
// once. The answer still arrives on the backend's worker thread, so the headless loop, which
// runs game time far faster than the wall clock, waits a moment after a frame that asked
// (TakeRequests): the answer then lands before the next frame, as it would on a phone at 60
// frames a second, and a run does not time out waiting for a thread.
class HeadlessBackend : public platform::Backend {
public:
    using Backend::Backend;

    // How long the loop gives the worker after a request.
    static constexpr std::chrono::milliseconds kSettle{10};

    // Requests made since the last call.
    int TakeRequests() { return requests_.exchange(0); }

protected:
    Outcome PlanCheck() override;
    Outcome PlanFix() override;

private:
    std::atomic<int> requests_{0};
};

}  // namespace app
