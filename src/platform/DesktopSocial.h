#pragma once
#include "platform/Social.h"

namespace platform {

// The desktop has no social network: initialisation succeeds, a network login reports an
// error, the anonymous login works and app events are recorded.
class DesktopSocial : public Social {
public:
    using Social::Social;

protected:
    InitPlan PlanInit() override { return {0.0, false}; }
    LoginResult PlanLogin(const std::vector<std::string>&) override {
        return {false, false, "social login is not available on the desktop"};
    }
};

}  // namespace platform
