#pragma once
#include "platform/Notifications.h"

namespace platform {

// Test double: plans are read through Plans() and Find(); what fell due is recorded.
class FakeNotifications : public Notifications {
public:
    const std::vector<Plan>& Shown() const { return shown_; }
    void ClearShown() { shown_.clear(); }

protected:
    void Show(const Plan& plan) override { shown_.push_back(plan); }

private:
    std::vector<Plan> shown_;
};

}  // namespace platform
