#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/RewardMenu.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/util/Math.h"
#include "hub/StageCompletionData.h"

namespace engine {
class ClipPlayer;
class Image;
class Text;
}  // namespace engine
class RatingBar;
class RewardItemSlot;
class StageInfo;
class TextCountingEffect;

// The victory screen of "Victory Screen", loaded with every stage and hidden until the stage is
// won. The payout writes the gold, the item and the star gems into it while it is hidden; the
// reveal then shows the header, the portrait, the stars (the newly won ones one after another),
// the reward slots and the gold counted up, and at last the confirm and the doubling advert
// buttons. It grants nothing but the doubling.
class VictoryMenu : public engine::Component {
public:
    static engine::NewestInstance<VictoryMenu> instance;

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> stageNumText, difficultyText, clearTimeText;
    engine::Ref<engine::Image> portraitImage;
    std::vector<engine::Ref<engine::GameObject>> stars;  // the first n active show n stars
    engine::Ref<RatingBar> clearStageRate, under3MinsRate, noReviveRate;
    engine::Ref<engine::GameObject> coinsContainer;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> adsPreviewCoinText;
    engine::Ref<engine::Text> multiplierText;
    std::vector<engine::Ref<RewardItemSlot>> rewardItemSlots;  // 0: the item, 1: the star gems
    engine::Ref<engine::GameObject> rewardItemPanel, rewardGoldPanel;
    engine::Ref<engine::GameObject> confirmButton, adsButton;
    engine::Ref<TextCountingEffect> countingEffect;
    engine::Ref<engine::ClipPlayer> myAnimation;
    float animationDelay = 0.5f;
    engine::Ref<engine::ClipPlayer> stageHeaderAnimator, stageEntryAnimator, stageRewardsAnimator;
    float starDelay = 0.5f, starInterval = 0.5f;
    float rewardDelay = 0.5f, rewardInterval = 0.5f;
    float buttonInterval = 0.5f;
    std::string hardMode_starSprite, hardMode_ratingBarSprite;
    engine::Color hardMode_difficultyColor{1.0f, 0.35f, 0.3f, 1.0f};
    int pickedUpCoins = 0;
    int multiplier = 1;
    bool hidesOnStart = true;

    // The payout's writes, made while the panel is hidden.
    void AddGoldReward(int goldAmount);
    void AddPickedUpCoins(int amount) { pickedUpCoins += amount; }
    void AddItemReward(int slotIndex, const ItemAmountPair::Ptr& itemAmountPair);
    void AddGemReward(int slotIndex, int amount);
    void DisplayVictory();

    // The confirm button (and the reward screen's confirm after the doubling): "Title Screen"
    // after the tutorial stage, else "Over World".
    void BackToOverworld();
    // The advert button: the overlay, the handlers, a VICTORY advert.
    void PlayRewardedAds();
    void CloseLoadingScreen();

    void OnAdFinished();
    void OnAdFailed();
    void OnAdSkipped();
    void OnAdClosed();

    void SetInitialStars(int starCount);
    // Star i of `stars` active exactly when i < count (the older VictoryScreen shows its own so).
    static void ShowStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int count);
    void SetMainDisplay(const StageCompletionData& current, const StageCompletionData& previous);
    // A developer's entry: the reveal of `current` for `info`'s stored record of the chosen difficulty.
    void TestVictory(const StageCompletionData& current, const StageInfo& info);

    bool displayed = false;  // the reveal has started
    // What the payout put into the slots: the item (none) and the star gems (0).
    const ItemAmountPair::Ptr& itemReward() const { return itemReward_; }
    int gemReward() const { return gems_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    KLONDERS_METHODS(VictoryMenu, engine::Component, {"BackToOverworld", &VictoryMenu::BackToOverworld},
                     {"PlayRewardedAds", &VictoryMenu::PlayRewardedAds},
                     {"CloseLoadingScreen", &VictoryMenu::CloseLoadingScreen})

private:
    void CheckDifficultyMode();
    void SetHardModeAssets();
    void SetHeader(const StageInfo* stageInfo);
    void StartCountingEffect();
    void RegisterCallbacks();
    void RemoveCallbacks();
    // Closes the overlay and takes the handlers out; nothing is granted.
    void EndAdvert();
    engine::Routine IEShowVictoryScreen(StageCompletionData current, StageCompletionData previous);
    engine::Routine IEShowNewStarAcquired(StageCompletionData current, StageCompletionData previous);
    engine::Routine IEShowRewardItems();
    RatingBar* Bar(StageCompletionData::StarNaming star) const;
    // "Gold 150", then "<item> x2" and "Gems 20" when paid.
    std::string RewardsLine() const;

    int shownGold_ = 0;  // gold + collected coins, as the payout wrote it
    ItemAmountPair::Ptr itemReward_;
    int gems_ = 0;
    bool doubled_ = false;
    RewardMenu::ConfirmId confirmId_ = 0;
};
