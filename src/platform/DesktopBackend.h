#pragma once
#include "platform/Backend.h"

namespace platform {

// The desktop has every dependency: the check answers Available shortly, off the main thread.
class DesktopBackend : public Backend {
public:
    using Backend::Backend;

protected:
    Outcome PlanCheck() override {
        return {DependencyStatus::Available, std::chrono::milliseconds(20), false};
    }
    Outcome PlanFix() override { return {DependencyStatus::Available, std::chrono::milliseconds(20), false}; }
};

}  // namespace platform
