#pragma once

// Plans the device's local notifications. None is planned yet: every operation does nothing.
class NotificationManager {
public:
    static void CreateDailyLootBoxRepeat();
    static void CreateDailyQuestRepeat();
    static void CreateEnergyFull(double secondsToFullRegen);
    static void CreateTicketFull(double secondsToFullRegen);
    static void CreateWatchAdReady(double secondsToFullRegen);
    static void CancelNotif(int id);
    static void CancelEnergyFull();
    static void CancelTicketsFull();
    static void CancelWatchAdNotif();
};
