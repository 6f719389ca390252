/*
 * Answers both plans with Available at zero delay and counts them, so that SettleAnswers can poll
 * until the answers given catch up with the requests.
 */
#include "shell/HeadlessBackend.h"

#include <thread>

namespace app {

platform::Backend::Outcome HeadlessBackend::PlanCheck() {
    ++requests_;
    return {DependencyStatus::Available, std::chrono::milliseconds(0), false};
}

platform::Backend::Outcome HeadlessBackend::PlanFix() {
    ++requests_;
    return {DependencyStatus::Available, std::chrono::milliseconds(0), false};
}

bool HeadlessBackend::SettleAnswers() {
    // A steady clock keeps a change of the system time from stretching or cutting the limit.
    const auto until = std::chrono::steady_clock::now() + kSettleLimit;
    while (AnswersGiven() < requests_.load()) {
        if (std::chrono::steady_clock::now() >= until) {
            requests_.store(AnswersGiven());  // given up on: later frames do not wait for it again
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    return true;
}

}  // namespace app
