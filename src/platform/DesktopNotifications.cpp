#include "platform/DesktopNotifications.h"

#include <cstdio>

#include "engine/util/Log.h"

namespace platform {

void DesktopNotifications::Show(const Plan& plan) {
    // With the time it was due, so a run on a moved clock shows when each fell.
    std::printf("[notification %d] %s: %s (due %s)\n", plan.id, plan.title.c_str(), plan.text.c_str(),
                plan.due.ToString().c_str());
    std::fflush(stdout);
    engine::Log::Info("Notifications: showed " + std::to_string(plan.id) + " \"" + plan.title + "\"");
}

}  // namespace platform
