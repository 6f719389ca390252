/*
 * Scripts a placeholder advert as four ordered steps, with the whole play time carried by the
 * reward step.
 */
#include "platform/DesktopRewardedAds.h"

#include "engine/util/Log.h"

namespace platform {

std::vector<RewardedAds::Step> DesktopRewardedAds::PlanShow(const std::string& placement) {
    engine::Log::Info("RewardedAds: placeholder advert playing at \"" + placement + "\"");
    return {{StepKind::Opened}, {StepKind::Started}, {StepKind::Rewarded, playSeconds_}, {StepKind::Closed}};
}

}  // namespace platform
