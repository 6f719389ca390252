/*
 * Runs a series of rewarded adverts followed by a rest period. currentCount is the number of
 * adverts left and also selects the next reward; the start of the rest is saved, so it survives a
 * restart. WatchAds hooks the advert callbacks, each of which ends in EndAdvert, and a finished
 * advert pays its reward and offers the next. Update watches the clock only while the count is 0,
 * and refills it when the rest is over.
 */
#include "hub/AreaMenuAd.h"

#include <cmath>

#include "core/items/Inventory.h"
#include "core/items/InventoryItem.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterManager.h"
#include "hub/StageInfo.h"
#include "platform/TextFormat.h"
#include "services/AdMobManager.h"
#include "services/NotificationManager.h"
#include "ui/overlays/LoadingScreen.h"

void AreaMenuAd::Start() {
    LoadWatchCount();
    if (watchAdButton) watchAdButton->gameObject()->SetActive(isUnlocked());
}

void AreaMenuAd::OnDestroy() {
    // The advert callbacks capture a bare this, so they must be gone before the object is.
    AdMobManager::RemoveCallbacks(*this);
    RemoveConfirmActions();
}

bool AreaMenuAd::isUnlocked() const {
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

void AreaMenuAd::HideAdButton() {
    if (watchAdButton) watchAdButton->gameObject()->SetActive(false);
}

double AreaMenuAd::RemainingSeconds() const {
    // With cdInMins 30 and a start 10 minutes ago this gives 1200; once the rest is over the
    // result is negative.
    const platform::DateTime end = watchStarTime.AddMinutes(cdInMins);
    return (end - platform::Clock::Now()).TotalSeconds();
}

bool AreaMenuAd::IsResting() const {
    return RemainingSeconds() > 0;
}

void AreaMenuAd::LoadWatchCount() {
    watchStarTime = DataManager::GetAreaAdWatchStart();
    const bool resting = IsResting();
    if (resting) {
        // A saved rest that is still running leaves no adverts, even if the series was broken off
        // with some left.
        currentCount = 0;
        NotificationManager::CreateWatchAdReady(RemainingSeconds());
        engine::Log::Info("AreaMenuAd: resting until " + watchStarTime.AddMinutes(cdInMins).ToString());
    } else {
        // Logged only on the change from none left to ready, or at the first load if the count
        // starts at 0.
        if (currentCount <= 0) engine::Log::Info("AreaMenuAd: the adverts are ready");
        currentCount = maxWatchAdCount;
    }
    if (watchAdButton) watchAdButton->SetInteractable(!resting);
}

void AreaMenuAd::Update() {
    UpdateTimer();
}

void AreaMenuAd::UpdateTimer() {
    if (currentCount <= 0) {
        if (IsResting()) {
            if (cooldownPanel) cooldownPanel->SetActive(true);
            const long long s = static_cast<long long>(RemainingSeconds());
            if (cdText)
                cdText->SetText(platform::Format("{0}:{1:00}:{2:00}", s / 3600, (s % 3600) / 60, s % 60));
            return;
        }
        // Also makes the button usable again; control then falls through to hide the countdown.
        LoadWatchCount();  // the rest is over: ready again
    }
    if (cooldownPanel) cooldownPanel->SetActive(false);
    if (cdText) cdText->SetText("");
}

void AreaMenuAd::WatchAds() {
    if (currentCount <= 0) return;
    LoadingScreen::Show(kLoadingOpacity);
    // All four are set before the advert is shown, so no outcome is missed. Closing it counts as
    // skipping.
    AdMobManager::OnAdFailed.Assign([this] { OnAdFailed(); }, *this);
    AdMobManager::OnAdSkipped.Assign([this] { OnAdSkipped(); }, *this);
    AdMobManager::OnAdFinished.Assign([this] { OnAdFinished(); }, *this);
    AdMobManager::OnAdClosed.Assign([this] { OnAdSkipped(); }, *this);
    AdMobManager::ShowRewardedAd(AdMobManager::RewardAdType::OVER_WORLD);
}

ItemAmountPair::Ptr AreaMenuAd::GetAdsReward() const {
    if (starBasedRewards.empty()) return nullptr;
    const int stars = ChapterManager::instance ? ChapterManager::instance->GetStoryStars() : 0;
    const ConsecutiveAdRewards* tier = &starBasedRewards.front();
    // The last tier within reach wins, so the list must be in rising order: with tiers at 0, 10
    // and 30, 12 stars picks the one at 10. The first tier is the fallback when none is reached.
    for (const ConsecutiveAdRewards& t : starBasedRewards)
        if (t.requiredStars <= stars) tier = &t;
    // With a maximum of 3, counts 3, 2 and 1 give entries 0, 1 and 2.
    const int index = maxWatchAdCount - currentCount;
    // Resting (index 3) or a tier short of entries: nothing to pay or show.
    if (index < 0 || index >= static_cast<int>(tier->rewards.size())) return nullptr;
    return tier->rewards[static_cast<std::size_t>(index)];
}

void AreaMenuAd::EndAdvert(bool hidePanels) {
    LoadingScreen::Close();
    if (hidePanels)
        for (auto& panel : watchAdConfirmationPanels)
            if (panel) panel->SetActive(false);
    // After a finished advert this also keeps a following close event from being handled as a
    // skip, which would end the series.
    AdMobManager::RemoveCallbacks(*this);
}

void AreaMenuAd::RemoveConfirmActions() {
    // confirmId_ means something only while confirmJoined_ is true, so repeated calls do nothing.
    if (!confirmJoined_) return;
    RewardMenu::RemoveListener(confirmId_);
    confirmJoined_ = false;
}

void AreaMenuAd::StartRest() {
    watchStarTime = platform::Clock::Now();
    DataManager::SaveAreaAdWatchStart(watchStarTime);
    NotificationManager::CreateWatchAdReady(static_cast<double>(cdInMins) * 60.0);
    engine::Log::Info("AreaMenuAd: resting until " + watchStarTime.AddMinutes(cdInMins).ToString());
}

void AreaMenuAd::OnAdFinished() {
    EndAdvert(true);
    RewardMenu::Initialize();
    // Must come before the count drops, because GetAdsReward derives the entry from it.
    if (ItemAmountPair::Ptr reward = GetAdsReward()) {
        if (Inventory::instance)
            Inventory::instance->AddItem(reward->inventoryItem, reward->amount, false, true);
        RewardMenu::AddItem(reward);
    }
    --currentCount;
    // Removes the listener of the previous advert before its id is overwritten below.
    RemoveConfirmActions();
    const bool more = currentCount > 0;
    // The count has already dropped, so this previews the next reward and not the one just paid.
    if (more && rewardAdPreview) rewardAdPreview->SetConsecutivePreview();
    // The menu may be confirmed after this object is destroyed; the Ref then tests false, where a
    // bare this would dangle.
    engine::Ref<AreaMenuAd> self = this;
    confirmId_ = RewardMenu::Show(
        [self, more] {
            if (!self) return;
            if (more)
                self->ShowContinuePanel();
            else
                self->EndContinuousAds();
        },
        RewardMenu::RewardAdditionalOption::DEFAULT);
    confirmJoined_ = true;
    // The rest is saved after every advert, even with more to come, so leaving midway still costs
    // the wait. While the count is above 0, UpdateTimer ignores it.
    StartRest();
}

void AreaMenuAd::ShowContinuePanel() {
    RemoveConfirmActions();
    if (continuePanel) continuePanel->SetActive(true);
}

void AreaMenuAd::EndContinuousAds() {
    RemoveConfirmActions();
    // No StartRest is needed here, as OnAdFinished has already begun the rest.
    currentCount = 0;
}

void AreaMenuAd::CancelContinuousWatchad() {
    // Starts the rest afresh from the moment of cancelling, replacing the time saved after the
    // last advert.
    StartRest();
    currentCount = 0;
}

void AreaMenuAd::OnAdSkipped() {
    EndAdvert(true);
    // Skipping gives up the remaining adverts and begins the full rest without a reward.
    StartRest();
    currentCount = 0;
}

void AreaMenuAd::OnAdFailed() {
    // A failed advert costs nothing: the count, the rest and the open panels stay as they were, so
    // the player can try again.
    EndAdvert(false);
}

namespace {

void ShowReward(const ItemAmountPair::Ptr& reward, engine::Text* count, engine::Image* icon) {
    // A null reward blanks both the text and the icon, so no earlier reward stays on show.
    if (count) count->SetText(reward ? std::to_string(reward->amount) : "");
    if (icon)
        icon->SetSprite(reward && reward->inventoryItem
                            ? engine::SpriteRegistry::Find(reward->inventoryItem->icon)
                            : nullptr);
}

}  // namespace

void ConsecutiveRewardAdPreview::SetFirstPreview() {
    if (areaMenuAd) ShowReward(areaMenuAd->GetAdsReward(), rewardCountText.get(), rewardIconImage.get());
}

void ConsecutiveRewardAdPreview::SetConsecutivePreview() {
    // Uses the second text and icon pair, leaving the first preview untouched.
    if (areaMenuAd) ShowReward(areaMenuAd->GetAdsReward(), rewardCountText2.get(), rewardIconImage2.get());
}
