#pragma once
#include "platform/RewardedAds.h"

namespace platform {

// The desktop shows a placeholder advert: it opens, plays for a few seconds of pump time,
// rewards and closes; the next one is ready a second later.
class DesktopRewardedAds : public RewardedAds {
public:
    explicit DesktopRewardedAds(double playSeconds = 3.0) : playSeconds_(playSeconds) {}

protected:
    std::vector<Step> PlanShow(const std::string& placement) override;
    double LoadDelay() override { return 1.0; }

private:
    double playSeconds_;
};

}  // namespace platform
