#pragma once
#include <string>

#include "platform/DateTime.h"

// The game's local notifications, planned through the platform's notification service. Planning
// an id again replaces its plan; cancelling withdraws the plan of that id, so a counter that
// filled up early does not announce it later.
class NotificationManager {
public:
    static constexpr int DAILY_LOOTBOX_REPEAT_ID = 1;
    static constexpr int DAILY_QUEST_ID = 3;
    static constexpr int ENERGY_FULL_ID = 4;
    static constexpr int TICKET_FULL_ID = 6;
    static constexpr int WATCH_AD = 5;
    static constexpr const char* kSmallIcon = "notif_skull";

    // A one-shot notification after `delay`: sound and light on, no vibration, the message as ticker.
    static void SendNotifNormal(int id, platform::TimeSpan delay, const std::string& title,
                                const std::string& message);
    // The free daily draw: first at the next local midnight, then every 24 hours.
    static void CreateDailyLootBoxRepeat();
    // The same, repeating every `interval`; the fixed repeating ticker.
    static void SendNotifRepeat(int id, platform::TimeSpan delay, platform::TimeSpan interval,
                                const std::string& title, const std::string& message);
    // New daily quests: at the next daily-quest reset (`dailyResetHour` hours after a local
    // midnight, today's or, once passed, tomorrow's), then every 86,400 s.
    static void CreateDailyQuestRepeat(double dailyResetHour);
    static void CreateEnergyFull(double secondsToFullRegen);
    static void CreateTicketFull(double secondsToFullRegen);
    // The hub's advert chain is ready again after its rest.
    static void CreateWatchAdReady(double secondsToFullRegen);
    // Withdraws the plan of that id; nothing when none is planned.
    static void CancelNotif(int id);
    static void CancelEnergyFull();
    static void CancelTicketsFull();
};
