/*
 * Picks an id, texts and a delay for each game reminder and hands them to the platform's
 * notification service. The Create and ShowTest methods end in one of the two Send methods, which
 * add the shared options, and the named Cancel methods end in CancelNotif. No state is kept here:
 * plans live in the service and are reached by id. Delays are worked out when a method is called,
 * so a changed clock or refill time needs a new call.
 */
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
    // The delay is what remains of the day: at 21:30 it is 2.5 hours, and at midnight sharp a full
    // 24 hours, so it is above zero.
    SendNotifRepeat(DAILY_LOOTBOX_REPEAT_ID, now.Date().AddHours(24) - now,
                    platform::TimeSpan::FromSeconds(kDailyRepeatSeconds), kDailyLootBoxTitle,
                    kDailyLootBoxMessage);
}

void NotificationManager::SendNotifRepeat(int id, platform::TimeSpan delay, platform::TimeSpan interval,
                                          const std::string& title, const std::string& message) {
    // The trailing interval makes the plan a repeating one, and CancelNotif tells the two kinds
    // apart by it.
    platform::Platform::Notifications().Schedule(id, delay, title, message, Options(kRepeatTicker), interval);
}

void NotificationManager::CreateDailyQuestRepeat(double dailyResetHour) {
    const platform::DateTime now = platform::Clock::Now();
    platform::DateTime at = now.Date().AddHours(dailyResetHour);
    // With a reset hour of 5, a call at 03:00 plans 05:00 today, 2 hours off, while a call at
    // 05:00 sharp or later takes tomorrow's. Adding one day is enough for a reset hour of 0 or
    // more.
    if (at <= now) at = at.AddDays(1);
    SendNotifRepeat(DAILY_QUEST_ID, at - now, platform::TimeSpan::FromSeconds(kDailyRepeatSeconds),
                    kDailyQuestTitle, kDailyQuestMessage);
}

void NotificationManager::CreateEnergyFull(double secondsToFullRegen) {
    SendNotifNormal(ENERGY_FULL_ID, platform::TimeSpan::FromSeconds(secondsToFullRegen), kEnergyFullTitle,
                    kEnergyFullMessage);
}

void NotificationManager::CreateTicketFull(double secondsToFullRegen) {
    SendNotifNormal(TICKET_FULL_ID, platform::TimeSpan::FromSeconds(secondsToFullRegen), kTicketFullTitle,
                    kTicketFullMessage);
}

void NotificationManager::ShowTestNotif() {
    SendNotifNormal(TEST_ID, platform::TimeSpan::FromSeconds(10), kTestTitle, kTestMessage);
}

void NotificationManager::ShowTestNotifRepeat() {
    // Both tests use TEST_ID, so starting one replaces the other's plan.
    SendNotifRepeat(TEST_ID, platform::TimeSpan::FromSeconds(10), platform::TimeSpan::FromSeconds(60),
                    kTestRepeatTitle, kTestRepeatMessage);
}

void NotificationManager::CreateWatchAdReady(double secondsToFullRegen) {
    SendNotifNormal(WATCH_AD, platform::TimeSpan::FromSeconds(secondsToFullRegen), kWatchAdTitle,
                    kWatchAdMessage);
}

void NotificationManager::CancelNotif(int id) {
    platform::Notifications& service = platform::Platform::Notifications();
    // A one-shot plan whose time has come is shown, as the device would have shown it: the
    // counter that fills at that very moment must not take it back before the service runs.
    const platform::Notifications::Plan* plan = service.Find(id);
    // Equality counts as due, so a plan for 12:00:00 cancelled at 12:00:00 stays. A repeating plan
    // is withdrawn whatever its due time.
    if (plan && !plan->repeatInterval && plan->due <= platform::Clock::Now()) return;
    service.Cancel(id);
}

void NotificationManager::CancelEnergyFull() {
    CancelNotif(ENERGY_FULL_ID);
}

void NotificationManager::CancelTicketsFull() {
    CancelNotif(TICKET_FULL_ID);
}

void NotificationManager::CancelWatchAdNotif() {
    CancelNotif(WATCH_AD);
}
