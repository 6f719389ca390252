#include "services/NotificationManager.h"

#include "platform/Platform.h"

namespace {
// Sound and light on, no vibration, the skull icon in green, inexact.
platform::NotificationOptions Options(const std::string& ticker) {
    platform::NotificationOptions options;
    options.ticker = ticker;
    options.sound = true;
    options.vibrate = false;
    options.lights = true;
    options.smallIcon = NotificationManager::kSmallIcon;
    options.smallIconColor = {0.0f, 0.5f, 0.0f, 1.0f};
    options.executeMode = platform::NotificationExecuteMode::Inexact;
    return options;
}
}  // namespace

void NotificationManager::SendNotifNormal(int id, platform::TimeSpan delay, const std::string& title,
                                          const std::string& message) {
    platform::Platform::Notifications().Schedule(id, delay, title, message, Options(message));
}

void NotificationManager::CreateDailyLootBoxRepeat() {
    const platform::DateTime now = platform::Clock::Now();
    SendNotifRepeat(DAILY_LOOTBOX_REPEAT_ID, now.Date().AddHours(24) - now,
                    platform::TimeSpan::FromSeconds(86400), "FREE Daily Lootbox",
                    "Your Daily lootbox has reset! Claim now!");
}

void NotificationManager::SendNotifRepeat(int id, platform::TimeSpan delay, platform::TimeSpan interval,
                                          const std::string& title, const std::string& message) {
    platform::Platform::Notifications().Schedule(id, delay, title, message,
                                                 Options("This is repeated message ticker!"), interval);
}

void NotificationManager::CreateDailyQuestRepeat(double dailyResetHour) {
    const platform::DateTime now = platform::Clock::Now();
    platform::DateTime at = now.Date().AddHours(dailyResetHour);
    if (at <= now) at = at.AddDays(1);
    SendNotifRepeat(DAILY_QUEST_ID, at - now, platform::TimeSpan::FromSeconds(86400), "New Daily Quests",
                    "New daily quests are waiting for you! Check now!");
}

void NotificationManager::CreateEnergyFull(double secondsToFullRegen) {
    SendNotifNormal(ENERGY_FULL_ID, platform::TimeSpan::FromSeconds(secondsToFullRegen), "Energy Full",
                    "Your energy has charged up! Time to klond!");
}

void NotificationManager::CreateTicketFull(double secondsToFullRegen) {
    SendNotifNormal(TICKET_FULL_ID, platform::TimeSpan::FromSeconds(secondsToFullRegen), "Tickets! Tickets!",
                    "Your skip tickets have refreshed! It's quickloot time!");
}

void NotificationManager::CreateWatchAdReady(double secondsToFullRegen) {
    SendNotifNormal(WATCH_AD, platform::TimeSpan::FromSeconds(secondsToFullRegen), "FREE gems for ads",
                    "Get FREE gems! Watch video ads now!");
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
