/*
 * Shows the result of a won stage and leads back out of it. The payout calls store and preview the
 * rewards; DisplayVictory then fills the header, portrait and earlier stars and starts the
 * coroutines that reveal the panel, the new stars and the rewards. UI input is off from the start
 * of the reveal until the reward routine ends. A finished advert can double the gold once, after
 * which confirming the reward popup leaves the stage. The payout calls belong before
 * DisplayVictory, whose log line reads what they stored.
 */
#include "stage/VictoryMenu.h"

#include "core/items/Inventory.h"
#include "core/items/InventoryItem.h"
#include "core/settings/GlobalConstants.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/RewardMenuItem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "platform/TextFormat.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "services/AdMobManager.h"
#include "stage/BattleScreenMenu.h"
#include "stage/RatingBar.h"
#include "stage/Stage.h"
#include "stage/StageResetter.h"
#include "ui/audio/AudioFadeOther.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/screens/EventSystemController.h"
#include "ui/widgets/TextCountingEffect.h"

engine::NewestInstance<VictoryMenu> VictoryMenu::instance;

namespace {

using Star = StageCompletionData::StarNaming;
using Difficulty = StageInfo::Difficulty;

constexpr float kMusicFade = 0.4f;

int ChosenDifficulty() {
    return GameManager::instance ? GameManager::instance->stageDifficulty
                                 : static_cast<int>(Difficulty::EASY);
}

// Gives the key that SetHeader passes to the localization lookup; a value outside the enum reads
// as EASY.
const char* DifficultyTerm(int difficulty) {
    switch (difficulty) {
        case static_cast<int>(Difficulty::MEDIUM):
            return "MEDIUM";
        case static_cast<int>(Difficulty::HARD):
            return "HARD";
        default:
            return "EASY";
    }
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// The roster record of the fighter in play.
const CharacterSelectData* CurrentKlonder() {
    const Player* player = PlayerCharacterContainer::Current();
    return player ? player->data : nullptr;
}

}  // namespace

void VictoryMenu::Awake() {
    instance.Claim(this);
}

void VictoryMenu::Start() {
    if (hidesOnStart) SetActive(panel, false);
}

void VictoryMenu::OnDestroy() {
    instance.Release(this);
    RemoveCallbacks();
    // The listener captured this object, so it must go before the menu does. A zero id means none
    // is registered.
    if (confirmId_) RewardMenu::RemoveListener(confirmId_);
}

// --- The payout's writes ------------------------------------------------------------------

void VictoryMenu::AddGoldReward(int goldAmount) {
    // With 100 gold paid and 20 picked up, shownGold_ becomes 120, and the advert preview shows 2
    // x 120 = 240.
    shownGold_ = goldAmount + pickedUpCoins;
    multiplier = 2;
    SetText(coinsText, std::to_string(shownGold_));
    SetText(multiplierText, platform::Format("x{0}", multiplier));
    // A snapshot: coins picked up after the payout do not change the preview.
    SetText(adsPreviewCoinText, std::to_string(multiplier * shownGold_));
    SetActive(rewardGoldPanel, true);
}

void VictoryMenu::AddItemReward(int slotIndex, const ItemAmountPair::Ptr& itemAmountPair) {
    // A bad slot index or a null pair returns before itemReward_ is set, so such a reward is
    // missing from RewardsLine too.
    if (slotIndex < 0 || slotIndex >= static_cast<int>(rewardItemSlots.size()) || !itemAmountPair) return;
    const InventoryItem* item = itemAmountPair->inventoryItem;
    if (RewardItemSlot* slot = rewardItemSlots[static_cast<std::size_t>(slotIndex)].get())
        slot->SetDisplay(item ? item->icon : std::string(), itemAmountPair->amount);
    SetActive(rewardItemPanel, true);
    itemReward_ = itemAmountPair;
}

void VictoryMenu::AddGemReward(int slotIndex, int amount) {
    // An index outside the slots also leaves gems_ unchanged. A missing inventory or gem item
    // costs only the icon; the amount is still shown and stored.
    if (slotIndex < 0 || slotIndex >= static_cast<int>(rewardItemSlots.size())) return;
    const Inventory* inventory = Inventory::instance.get();
    const InventoryItem* gem = inventory ? inventory->GetItem(Inventory::GEM_ID) : nullptr;
    if (RewardItemSlot* slot = rewardItemSlots[static_cast<std::size_t>(slotIndex)].get())
        slot->SetDisplay(gem ? gem->icon : std::string(), amount);
    gems_ = amount;
}

// Builds a single line such as "Gold 120, Potion x2, Gems 5", leaving out the item or the gems
// when none were recorded.
std::string VictoryMenu::RewardsLine() const {
    std::string line = "Gold " + std::to_string(shownGold_);
    if (itemReward_ && itemReward_->inventoryItem)
        line += ", " + itemReward_->inventoryItem->name + " x" + std::to_string(itemReward_->amount);
    if (gems_ > 0) line += ", Gems " + std::to_string(gems_);
    return line;
}

// --- The reveal ---------------------------------------------------------------------------

void VictoryMenu::DisplayVictory() {
    displayed = true;
    engine::Log::Info("Victory: " + RewardsLine());
    AudioFadeOther::StartFade(true, kMusicFade, TaggedAudioSource::AudioType::BGM);
    CheckDifficultyMode();
    SetHeader(GameManager::GetSelectedStageInfo());
    StageCompletionData current, previous;
    // The running stage supplies both this run's result and the earlier one. Without a stage, only
    // the earlier record can be looked up, and current keeps its default value.
    if (const Stage* stage = Stage::instance.get()) {
        current = stage->GetCompletionData();
        previous = stage->stageLevelInfo.completionData;  // as it stood before this run
    } else if (const StageInfo* info = GameManager::GetSelectedStageInfo()) {
        previous = info->GetLevelInfoOfDifficulty(ChosenDifficulty()).completionData;
    }
    SetMainDisplay(current, previous);
    StartRoutine(IEShowVictoryScreen(current, previous));
}

// Runs the same reveal from supplied results, but skips the log line, the music fade, the hard
// mode graphics and the displayed flag.
void VictoryMenu::TestVictory(const StageCompletionData& current, const StageInfo& info) {
    SetHeader(&info);
    const StageCompletionData previous = info.GetLevelInfoOfDifficulty(ChosenDifficulty()).completionData;
    SetMainDisplay(current, previous);
    StartRoutine(IEShowVictoryScreen(current, previous));
}

void VictoryMenu::CheckDifficultyMode() {
    if (ChosenDifficulty() == static_cast<int>(Difficulty::HARD)) SetHardModeAssets();
}

void VictoryMenu::SetHardModeAssets() {
    const engine::Sprite* star = engine::SpriteRegistry::Find(hardMode_starSprite);
    for (const auto& s : stars)
        if (s)
            if (auto* image = s->GetComponent<engine::Image>()) image->SetSprite(star);
    for (RatingBar* bar : {clearStageRate.get(), under3MinsRate.get(), noReviveRate.get()})
        if (bar) bar->SetAsset(hardMode_ratingBarSprite);
    if (difficultyText) difficultyText->SetColor(hardMode_difficultyColor);
}

void VictoryMenu::SetHeader(const StageInfo* stageInfo) {
    // MEDIUM, or no stage at all, reads as an empty record.
    const StageLevelInfo record =
        stageInfo ? stageInfo->GetLevelInfoOfDifficulty(ChosenDifficulty()) : StageLevelInfo{};
    SetText(stageNumText, platform::Format(LocalizationTermConstants::GetLocalized(
                                               LocalizationTermConstants::STAGE_CLEAR_FORMAT),
                                           record.stageSceneName));
    SetText(difficultyText,
            platform::Format(LocalizationTermConstants::GetLocalized(LocalizationTermConstants::MODE_FORMAT),
                             LocalizationTermConstants::GetLocalized(DifficultyTerm(ChosenDifficulty()))));
    if (const Stage* stage = Stage::instance.get()) SetText(clearTimeText, stage->GetStageTimeString());
}

void VictoryMenu::SetMainDisplay(const StageCompletionData& current, const StageCompletionData& previous) {
    (void)current;
    if (const CharacterSelectData* klonder = CurrentKlonder(); klonder && portraitImage)
        portraitImage->SetSprite(engine::SpriteRegistry::Find(klonder->largePortrait));
    // The bars and stars begin with the earlier record only. IEShowNewStarAcquired adds this run's
    // gains later, which is why current is not used here.
    for (Star star : StageCompletionData::kVictoryOrder)
        if (RatingBar* bar = Bar(star)) bar->SetDisplay(previous.Star(star).completed);
    SetInitialStars(previous.CountStar());
}

void VictoryMenu::SetInitialStars(int starCount) {
    ShowStars(stars, starCount);
}

// Switches on the first count stars and off the rest: a count of 2 with three stars lights indices
// 0 and 1. A count of zero or less hides them all, and one beyond the list shows them all.
// VictoryScreen uses it as well.
void VictoryMenu::ShowStars(const std::vector<engine::Ref<engine::GameObject>>& stars, int count) {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < count);
}

RatingBar* VictoryMenu::Bar(Star star) const {
    switch (star) {
        case Star::STAGE_COMPLETE:
            return clearStageRate.get();
        case Star::UNDER_3_MIN:
            return under3MinsRate.get();
        case Star::NO_DEATH:
            return noReviveRate.get();
    }
    // Reached only by a value outside the three cases; callers test for null, as they also must
    // for an unset bar.
    return nullptr;
}

// Takes both records by value because the coroutine outlives the caller's locals: after the first
// wait, references to them would dangle.
engine::Routine VictoryMenu::IEShowVictoryScreen(StageCompletionData current, StageCompletionData previous) {
    EventSystemController::Disable();
    co_await engine::NextFrame{};
    for (engine::ClipPlayer* animator :
         {stageHeaderAnimator.get(), stageEntryAnimator.get(), stageRewardsAnimator.get()})
        if (animator) animator->SetEnabled(true);
    SetActive(panel, true);
    BattleScreenMenu::HideBattle();
    if (myAnimation && myAnimation->clip) myAnimation->Play();
    // The two routines run side by side. Both wait animationDelay first, so starDelay and
    // rewardDelay count from the same moment.
    StartRoutine(IEShowNewStarAcquired(current, previous));
    StartRoutine(IEShowRewardItems());
}

engine::Routine VictoryMenu::IEShowNewStarAcquired(StageCompletionData current,
                                                   StageCompletionData previous) {
    // Starts from the stars already on screen. With one earlier star and two new ones, the count
    // goes from 1 to 2 to 3, one starInterval apart.
    int shown = previous.CountStar();
    co_await engine::WaitForSeconds(animationDelay);
    co_await engine::WaitForSeconds(starDelay);
    for (Star star : StageCompletionData::kVictoryOrder) {
        // A star that was already held gets no animation and no pause, even when this run earned
        // it again.
        if (!current.Star(star).completed || previous.Star(star).completed) continue;
        if (RatingBar* bar = Bar(star))
            if (bar->animator) bar->animator->SetEnabled(true);
        SetInitialStars(++shown);
        co_await engine::WaitForSeconds(starInterval);
    }
}

engine::Routine VictoryMenu::IEShowRewardItems() {
    co_await engine::WaitForSeconds(animationDelay);
    co_await engine::WaitForSeconds(rewardDelay);
    for (const auto& slot : rewardItemSlots) {
        if (slot)
            if (auto* animation = slot->GetComponent<engine::ClipPlayer>(); animation && animation->clip)
                animation->Play();
        // Waits for an empty slot as well, so the timing follows the number of slots: three slots
        // at 0.5 s bring the coins 1.5 s after the first slot's turn.
        co_await engine::WaitForSeconds(rewardInterval);
    }
    SetActive(coinsContainer, true);
    StartCountingEffect();
    // Holds the confirm button back until the count has run its course; without a counting effect
    // the button appears at once.
    if (countingEffect)
        co_await engine::WaitForSeconds(countingEffect->startDelay + countingEffect->countingTime);
    SetActive(confirmButton, true);
    co_await engine::WaitForSeconds(buttonInterval);
    SetActive(adsButton, !doubled_);
    // Pairs with the Disable at the start of IEShowVictoryScreen. Input stays off until this line,
    // so a new early return above it would leave the buttons dead.
    EventSystemController::Enable();
}

void VictoryMenu::StartCountingEffect() {
    if (!countingEffect) return;
    countingEffect->startCount = 0;
    countingEffect->StartCountEffect();
}

// --- Leaving and the doubling advert -------------------------------------------------------

void VictoryMenu::BackToOverworld() {
    // Clears the id while removing the listener, so neither a second call nor OnDestroy removes it
    // again.
    if (confirmId_) RewardMenu::RemoveListener(std::exchange(confirmId_, 0));
    const StageInfo* stage = GameManager::instance ? GameManager::GetSelectedStageInfo() : nullptr;
    StageResetter::LeaveStage(stage && stage->isTutorial ? GlobalConstants::SCENE_NAME_TITLESCREEN
                                                         : GlobalConstants::SCENE_NAME_OVERWORLD);
}

void VictoryMenu::PlayRewardedAds() {
    if (doubled_) return;
    LoadingScreen::Show(0.7f);
    // The callbacks are in place before the advert is requested, so a result reported straight
    // away is not missed.
    RegisterCallbacks();
    AdMobManager::ShowRewardedAd(AdMobManager::RewardAdType::VICTORY);
}

void VictoryMenu::CloseLoadingScreen() {
    AdMobManager::CancelAd();
    LoadingScreen::Close();
}

// Each callback captures this object and is registered with it as owner, the same owner
// RemoveCallbacks names when the advert ends or the menu is destroyed.
void VictoryMenu::RegisterCallbacks() {
    AdMobManager::OnAdFinished.Assign([this] { OnAdFinished(); }, *this);
    AdMobManager::OnAdFailed.Assign([this] { OnAdFailed(); }, *this);
    AdMobManager::OnAdSkipped.Assign([this] { OnAdSkipped(); }, *this);
    AdMobManager::OnAdClosed.Assign([this] { OnAdClosed(); }, *this);
}

void VictoryMenu::RemoveCallbacks() {
    AdMobManager::RemoveCallbacks(*this);
}

// Shared ending for all four outcomes. Failing, skipping or closing leaves doubled_ unset, so the
// player can start another advert, which registers the callbacks anew.
void VictoryMenu::EndAdvert() {
    LoadingScreen::Close();
    RemoveCallbacks();
}

void VictoryMenu::OnAdFailed() {
    EndAdvert();
}

void VictoryMenu::OnAdSkipped() {
    EndAdvert();
}

void VictoryMenu::OnAdClosed() {
    EndAdvert();
}

void VictoryMenu::OnAdFinished() {
    EndAdvert();
    if (doubled_) return;  // one doubling a victory
    // Set before anything is paid, so a repeated finish returns above, PlayRewardedAds refuses,
    // and a reveal still running keeps the advert button hidden.
    doubled_ = true;
    SetActive(adsButton, false);
    RewardMenu::Initialize();
    const int difficulty = ChosenDifficulty();
    const StageInfo* stage = GameManager::GetSelectedStageInfo();
    const int gold = stage ? stage->GetLevelInfoOfDifficulty(difficulty).GetGoldReward(difficulty) : 0;
    const int total = multiplier * (gold + pickedUpCoins);
    Inventory* inventory = Inventory::instance.get();
    if (inventory) {
        // Adds only the difference, treating the single amount as already paid. With 100 gold, 20
        // picked up and a multiplier of 2, total is 240 and 120 is added here, while the popup
        // shows the full 240.
        inventory->AddCoins(total - gold - pickedUpCoins, false);
        RewardMenu::AddItem(ItemAmountPair::Make(inventory->GetItem(Inventory::COIN_ID), total));
    }
    engine::Log::Info("Victory: the gold doubled to " + std::to_string(total));
    // Confirming the popup leaves the stage. The id is kept so that BackToOverworld or OnDestroy
    // can unregister the listener.
    confirmId_ = RewardMenu::Show([this] { BackToOverworld(); });
}
