#include "services/NotificationManager.h"

void NotificationManager::CreateDailyLootBoxRepeat() {}
void NotificationManager::CreateDailyQuestRepeat() {}
void NotificationManager::CreateEnergyFull(double) {}
void NotificationManager::CreateTicketFull(double) {}
void NotificationManager::CreateWatchAdReady(double) {}
void NotificationManager::CancelNotif(int) {}
void NotificationManager::CancelEnergyFull() {}
void NotificationManager::CancelTicketsFull() {}
void NotificationManager::CancelWatchAdNotif() {}
