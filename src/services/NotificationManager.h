#pragma once
#include <string>

#include "platform/DateTime.h"

// The game's local notifications, planned through the platform's notification service. Planning
// an id again replaces its plan; cancelling withdraws the plan of that id, so a counter that
// filled up early does not announce it later. The texts are fixed, not localised.
class NotificationManager {
public:
    static constexpr int TEST_ID = 0;
    static constexpr int DAILY_LOOTBOX_REPEAT_ID = 1;
    static constexpr int DAILY_LOOTBOX_IMMEDIATE_ID = 2;  // reserved: nothing plans it
    static constexpr int DAILY_QUEST_ID = 3;
    static constexpr int ENERGY_FULL_ID = 4;
    static constexpr int WATCH_AD = 5;
    static constexpr int TICKET_FULL_ID = 6;
    static constexpr const char* kSmallIcon = "notif_skull";
    static constexpr const char* kRepeatTicker = "This is repeated message ticker!";
    static constexpr double kDailyRepeatSeconds = 86400;

    static constexpr const char* kDailyLootBoxTitle = "FREE Daily Lootbox";
    static constexpr const char* kDailyLootBoxMessage = "Your Daily lootbox has reset! Claim now!";
    static constexpr const char* kDailyQuestTitle = "New Daily Quests";
    static constexpr const char* kDailyQuestMessage = "New daily quests are waiting for you! Check now!";
    static constexpr const char* kEnergyFullTitle = "Energy Full";
    static constexpr const char* kEnergyFullMessage = "Your energy has charged up! Time to klond!";
    static constexpr const char* kTicketFullTitle = "Tickets! Tickets!";
    static constexpr const char* kTicketFullMessage =
        "Your skip tickets have refreshed! It's quickloot time!";
    static constexpr const char* kWatchAdTitle = "FREE gems for ads";
    static constexpr const char* kWatchAdMessage = "Get FREE gems! Watch video ads now!";
    static constexpr const char* kTestTitle = "Test Notif";
    static constexpr const char* kTestMessage = "10s!";
    static constexpr const char* kTestRepeatTitle = "Test Notif Repeat";
    static constexpr const char* kTestRepeatMessage = "10s! then per minute!";

    // A one-shot notification after `delay`: sound and light on, no vibration, the message as ticker.
    static void SendNotifNormal(int id, platform::TimeSpan delay, const std::string& title,
                                const std::string& message);
    // The same, repeating every `interval`; the fixed repeating ticker.
    static void SendNotifRepeat(int id, platform::TimeSpan delay, platform::TimeSpan interval,
                                const std::string& title, const std::string& message);
    // The free daily draw: first at the next local midnight, then every 24 hours.
    static void CreateDailyLootBoxRepeat();
    // Plans nothing: the free draw is announced by its repeating plan alone.
    static void CreateDailyLootBoxImmediate() {}
    // New daily quests: at the next daily-quest reset (`dailyResetHour` hours after a local
    // midnight, today's or, once passed, tomorrow's), then every 86,400 s.
    static void CreateDailyQuestRepeat(double dailyResetHour);
    static void CreateEnergyFull(double secondsToFullRegen);
    static void CreateTicketFull(double secondsToFullRegen);
    // The hub's advert chain is ready again after its rest.
    static void CreateWatchAdReady(double secondsToFullRegen);
    // The developer's checks: id 0 in 10 s, once or then every minute.
    static void ShowTestNotif();
    static void ShowTestNotifRepeat();
    // Withdraws the plan of that id; nothing when none is planned. A one-shot plan that has
    // fallen due stays, to be shown.
    static void CancelNotif(int id);
    static void CancelEnergyFull();
    static void CancelTicketsFull();
    static void CancelWatchAdNotif();
};
