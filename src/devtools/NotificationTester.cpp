/*
 * Forwards two button handlers straight to the notification service, keeping no state here.
 */
#include "devtools/NotificationTester.h"

#include "services/NotificationManager.h"

void NotificationTester::ShowNormal() {
    NotificationManager::ShowTestNotif();
}

void NotificationTester::ShowRepeat() {
    NotificationManager::ShowTestNotifRepeat();
}
