#include "services/NotificationManager.h"

#include "platform/Platform.h"

void NotificationManager::SendNotifNormal(int id, platform::TimeSpan delay, const std::string& title,
                                          const std::string& message) {
    platform::NotificationOptions options;
    options.ticker = message;
    options.sound = true;
    options.vibrate = false;
    options.lights = true;
    options.smallIcon = kSmallIcon;
    options.smallIconColor = {0.0f, 0.5f, 0.0f, 1.0f};
    options.executeMode = platform::NotificationExecuteMode::Inexact;
    platform::Platform::Notifications().Schedule(id, delay, title, message, options);
}

void NotificationManager::CreateEnergyFull(double secondsToFullRegen) {
    SendNotifNormal(ENERGY_FULL_ID, platform::TimeSpan::FromSeconds(secondsToFullRegen), "Energy Full",
                    "Your energy has charged up! Time to klond!");
}

void NotificationManager::CreateTicketFull(double secondsToFullRegen) {
    SendNotifNormal(TICKET_FULL_ID, platform::TimeSpan::FromSeconds(secondsToFullRegen), "Tickets! Tickets!",
                    "Your skip tickets have refreshed! It's quickloot time!");
}

void NotificationManager::CancelNotif(int id) {
    platform::Platform::Notifications().Cancel(id);
}

void NotificationManager::CancelEnergyFull() {
    CancelNotif(ENERGY_FULL_ID);
}

void NotificationManager::CancelTicketsFull() {
    CancelNotif(TICKET_FULL_ID);
}
