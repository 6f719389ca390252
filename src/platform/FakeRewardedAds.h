#pragma once
#include <deque>

#include "platform/RewardedAds.h"

namespace platform {

// Test double: each show plays the next scripted order of events (by default opened, started,
// rewarded, closed, one per pump). Fill is scripted too.
class FakeRewardedAds : public RewardedAds {
public:
    static std::vector<Step> Rewarded() {
        return {{StepKind::Opened}, {StepKind::Started}, {StepKind::Rewarded}, {StepKind::Closed}};
    }
    // The close is reported before the reward.
    static std::vector<Step> ClosedBeforeRewarded() {
        return {{StepKind::Opened}, {StepKind::Started}, {StepKind::Closed}, {StepKind::Rewarded}};
    }
    static std::vector<Step> ClosedWithoutReward() {
        return {{StepKind::Opened}, {StepKind::Started}, {StepKind::Closed}};
    }
    static std::vector<Step> ShowFailed(const std::string& error = "scripted failure") {
        return {{StepKind::ShowFailed, 0.0, error}};
    }

    void QueueShow(std::vector<Step> steps) { scripts_.push_back(std::move(steps)); }
    // No fill: no video becomes available (now, after initialisation or after a show).
    void SetFill(bool fill) {
        fill_ = fill;
        SetAvailable(fill && IsInitialized());
    }
    const std::vector<std::string>& Shows() const { return shows_; }

protected:
    std::vector<Step> PlanShow(const std::string& placement) override {
        shows_.push_back(placement);
        if (scripts_.empty()) return Rewarded();
        auto s = std::move(scripts_.front());
        scripts_.pop_front();
        return s;
    }
    double LoadDelay() override { return fill_ ? 0.0 : -1.0; }

private:
    std::deque<std::vector<Step>> scripts_;
    std::vector<std::string> shows_;
    bool fill_ = true;
};

}  // namespace platform
