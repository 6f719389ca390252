#pragma once
#include "platform/Notifications.h"

namespace platform {

// Prints each notification when it falls due while the game runs.
class DesktopNotifications : public Notifications {
protected:
    void Show(const Plan& plan) override;
};

}  // namespace platform
