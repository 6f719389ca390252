#pragma once
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/RewardMenu.h"
#include "engine/core/Component.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "platform/DateTime.h"

class ConsecutiveRewardAdPreview;
class StageInfo;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

// One reward tier of the advert chain: from `requiredStars` story stars on, what each advert of a
// chain pays, in order (at least one entry per advert).
struct ConsecutiveAdRewards {
    int requiredStars = 0;
    std::vector<ItemAmountPair::Ptr> rewards;
};

// The hub's advert chain: up to three rewarded adverts in a row, each paying the next reward of
// the tier the story stars reach, with the continue panel between them. After the chain (or a
// declined or skipped advert) the button rests for cdInMins minutes, shows the countdown, and a
// notification announces when it is ready again. The rest starts anew at every finished advert,
// so a hub start during a chain finds it resting. "ADSSTART" holds the rest's start.
//
// The chain takes the advert manager's finished, skipped, closed and failed outcomes; a close the
// SDK reports before the reward is held by the manager until the reward had its chance, so a
// reward within that grace pays once and the chain goes on.
class AreaMenuAd : public engine::Component {
public:
    static constexpr int maxWatchAdCount = 3;
    static constexpr float kLoadingOpacity = 0.7f;

    engine::Ref<engine::GameObject> cooldownPanel;
    engine::Ref<engine::Text> cdText;
    engine::Ref<engine::GameObject> continuePanel;
    std::vector<ConsecutiveAdRewards> starBasedRewards;
    std::vector<engine::Ref<engine::GameObject>> watchAdConfirmationPanels;
    engine::Ref<ConsecutiveRewardAdPreview> rewardAdPreview;
    StageInfo* requiredCompleteStage = nullptr;
    engine::Ref<engine::Button> watchAdButton;
    int currentCount = maxWatchAdCount;  // adverts left in the chain
    platform::DateTime watchStarTime;    // start of the current rest
    float cdInMins = 180;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void WatchAds();
    // The next advert's reward: the last tier (in list order) whose stars the story stars reach,
    // else the first tier, at the position of the next advert; none while resting or when the
    // tier has no such entry.
    ItemAmountPair::Ptr GetAdsReward() const;
    // The reward screen's confirm actions.
    void ShowContinuePanel();
    void EndContinuousAds();
    // The continue panel's decline.
    void CancelContinuousWatchad();
    void OnAdFinished();
    void OnAdSkipped();
    void OnAdFailed();

    void Initialize() { LoadWatchCount(); }
    void HideAdButton();
    bool isUnlocked() const;
    // Whether the rest after a chain runs now.
    bool IsResting() const;

    KLONDERS_METHODS(AreaMenuAd, engine::Component, {"WatchAds", &AreaMenuAd::WatchAds},
                     {"CancelContinuousWatchad", &AreaMenuAd::CancelContinuousWatchad},
                     {"HideAdButton", &AreaMenuAd::HideAdButton})

private:
    void LoadWatchCount();
    void UpdateTimer();
    // The rest starts now: stored, and the notification planned for its end.
    void StartRest();
    // Every outcome: the overlay closed, the confirmation panels hidden, the handlers removed.
    void EndAdvert(bool hidePanels);
    void RemoveConfirmActions();
    double RemainingSeconds() const;

    RewardMenu::ConfirmId confirmId_ = 0;
    bool confirmJoined_ = false;
};

// The advert chain's reward preview: the reward of the first advert, and of the next one after
// each finished advert.
class ConsecutiveRewardAdPreview : public engine::Component {
public:
    engine::Ref<engine::Text> rewardCountText, rewardCountText2;
    engine::Ref<engine::Image> rewardIconImage, rewardIconImage2;
    engine::Ref<AreaMenuAd> areaMenuAd;

    void SetFirstPreview();
    void SetConsecutivePreview();

    KLONDERS_METHODS(ConsecutiveRewardAdPreview, engine::Component,
                     {"SetFirstPreview", &ConsecutiveRewardAdPreview::SetFirstPreview})
};
