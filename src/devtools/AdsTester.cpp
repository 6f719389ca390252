/*
 * Runs one rewarded advert at a time through a cycle: cover the screen, subscribe to the advert
 * events, show the advert, then undo both when an ending arrives. Each outcome handler calls
 * EndAdvert before writing its line.
 */
#include "devtools/AdsTester.h"

#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "services/AdMobManager.h"
#include "ui/overlays/LoadingScreen.h"

void AdsTester::ShowTestAd() {
    LoadingScreen::Show(0.7f);
    // Subscribed before the advert is requested, so a result raised during that call still
    // arrives. Passing *this as owner lets EndAdvert remove all five handlers together.
    AdMobManager::OnAdFailed.Add([this] { OnAdFailed(); }, *this);
    AdMobManager::OnAdSkipped.Add([this] { OnAdSkipped(); }, *this);
    AdMobManager::OnAdFinished.Add([this] { OnAdFinished(); }, *this);
    AdMobManager::OnAdSwitched.Add([this](const std::string& t) { OnAdSwitched(t); }, *this);
    AdMobManager::OnAdClosed.Add([this] { OnAdClose(); }, *this);
    AdMobManager::ShowRewardedAd(AdMobManager::RewardAdType::OVER_WORLD);
}

void AdsTester::Clear() {
    if (logText) logText->SetText("");
}

void AdsTester::AddText(const std::string& text) {
    engine::Log::Info("AdsTester: " + text);
    if (logText) logText->SetText(logText->text() + "\n" + text);
}

void AdsTester::EndAdvert() {
    LoadingScreen::Close();
    AdMobManager::RemoveCallbacks(*this);
}

void AdsTester::OnAdFinished() {
    EndAdvert();
    AddText("FINISHED! - 2");
}

void AdsTester::OnAdSkipped() {
    EndAdvert();
    AddText("SKIPPED! - 1");
}

void AdsTester::OnAdFailed() {
    EndAdvert();
    AddText("FAILED! - 0");
}

void AdsTester::OnAdClose() {
    EndAdvert();
}

// A switch is not an ending, so the overlay and the handlers stay in place.
void AdsTester::OnAdSwitched(const std::string& t) {
    AddText("Switched! " + t);
}
