#pragma once
#include <atomic>
#include <chrono>

#include "platform/Backend.h"

namespace app {

// The desktop backend for headless runs: every dependency is there and the answer is given at
// once. The answer still arrives on the backend's worker thread, so the headless loop, which
// runs game time far faster than the wall clock, waits after a frame that asked until the
// answer has run (SettleAnswers): it then lands before the next frame, as it would on a phone at
// 60 frames a second, whatever the machine's load, so a scripted run plays the same every time.
class HeadlessBackend : public platform::Backend {
public:
    using Backend::Backend;

    // The longest the loop waits for the worker; past it the run goes on and says so.
    static constexpr std::chrono::milliseconds kSettleLimit{5000};

    // Waits until every request asked so far has been answered, up to kSettleLimit; false when
    // the limit passed first (those requests are then not waited for again). At once when
    // nothing is outstanding.
    bool SettleAnswers();

protected:
    Outcome PlanCheck() override;
    Outcome PlanFix() override;

private:
    std::atomic<int> requests_{0};  // every request asked, each answered once
};

}  // namespace app
