/*
 * Backs the developer buttons for notifications and adverts. Progress goes through Log to the
 * engine log and an on-screen text, and the advert buttons do no more than raise a waiting flag
 * while the device is online.
 */
#include "devtools/PluginTester.h"

#include <exception>

#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "services/NotificationManager.h"

namespace {
bool Online() {
    return platform::Platform::Device().IsOnline();
}
}  // namespace

void PluginManager::TestRewardedAd() {
    if (Online()) isWaitingForAd = true;
}

void PluginManager::TestInterstitialAd() {
    if (Online()) isWaitingForAd = true;
}

void PluginTester::ShowNotif() {
    try {
        // Inside the try as well, so an error while cancelling skips the new notification and is
        // logged.
        NotificationManager::CancelNotif(NotificationManager::TEST_ID);
        Log("Showing notif...");
        NotificationManager::ShowTestNotif();
    } catch (const std::exception& e) {
        Log(std::string("Notif Error: ") + e.what());
    }
}

void PluginTester::TestWatchAd() {
    try {
        Log("Testing Ad");
        if (Online() && pluginManager) pluginManager->isWaitingForAd = true;
    } catch (const std::exception& e) {
        Log(std::string("Notif Error: ") + e.what());
    }
}

void PluginTester::Log(const std::string& text) {
    engine::Log::Info("PluginTester: " + text);
    // Appends, so the text grows with each call until Clear empties it.
    if (testResultText) testResultText->SetText(testResultText->text() + text + "\n");
}

void PluginTester::Clear() {
    if (testResultText) testResultText->SetText("");
}
