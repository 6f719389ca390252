/*
 * Takes a lost run from the last fall to either a revive or the way out. Show finds the loaded
 * menu or has its scene loaded, and ShowRevive then opens the offer and starts the countdown that
 * Update runs down. Paying gems or finishing an advert ends in Revive, while a countdown that runs
 * out ends in ShowGameOver. isCounting and isPaused steer the countdown, and hasRevived bars a
 * second offer. Each advert flow registers its handlers before the advert is shown and drops them
 * in EndAdvert.
 */
#include "stage/GameOverMenu.h"

#include <cmath>
#include <string>

#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalConstants.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LocalizationTermConstants.h"
#include "economy/EnergyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "hub/StageInfo.h"
#include "platform/DateTime.h"
#include "platform/TextFormat.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/TeamEvents.h"
#include "services/AdMobManager.h"
#include "services/Analytics.h"
#include "stage/BattleScreenMenu.h"
#include "stage/EndlessSpawner.h"
#include "stage/PauseButton.h"
#include "stage/Stage.h"
#include "stage/StageResetter.h"
#include "ui/audio/AudioFadeOther.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/Notif.h"

engine::NewestInstance<GameOverMenu> GameOverMenu::instance;

namespace {

const bool kRegistered = engine::StaticState::Register("GameOverMenu", &GameOverMenu::ResetStatics);
// The team's last fall shows the menu for the whole process, whichever menu is loaded then.
const TeamEvents::TeamDown::Id kJoined = TeamEvents::OnTeamDown().Add([] { GameOverMenu::Show(); });

constexpr int kReviveAdvertsADay = 2;
constexpr float kMusicFade = 0.4f;
// Used for both the reward line and the energy given, so the two amounts agree.
constexpr int kRefundEnergy = 2;

const StageInfo* ChosenStage() {
    // Null without a game manager, so callers that do get a stage may use GameManager::instance
    // unchecked.
    return GameManager::instance ? GameManager::GetSelectedStageInfo() : nullptr;
}

bool InTutorial() {
    const StageInfo* stage = ChosenStage();
    return stage && stage->isTutorial;
}

}  // namespace

void GameOverMenu::ResetStatics() {
    showWhenLoaded_ = false;
}

void GameOverMenu::Awake() {
    (void)kRegistered;
    instance.Claim(this);
}

void GameOverMenu::Start() {
    // Hiding comes first: the other way round, it would switch off the game-over panel that a
    // waiting show in the tutorial has just opened.
    if (hidesOnStart) Hide();
    // A defeat that came while this screen was still loading.
    if (std::exchange(showWhenLoaded_, false)) Show();
}

void GameOverMenu::OnDestroy() {
    instance.Release(this);
    // The advert and reward handlers capture this menu, so neither may outlive it.
    AdMobManager::RemoveCallbacks(*this);
    if (confirmId_) RewardMenu::RemoveListener(confirmId_);
}

// --- Showing ------------------------------------------------------------------------------

void GameOverMenu::Show() {
    (void)kJoined;
    if (const Stage* stage = Stage::instance.get(); stage && stage->isComplete) return;
    if (!instance) {
        CreateInstance();
        return;
    }
    instance->ShowRevive();
}

void GameOverMenu::CreateInstance() {
    // Returning before the flag is set matters: left true, it would open the next menu to load
    // without a new defeat.
    if (!SceneLoaderMain::instance) {
        engine::Log::Warning("GameOverMenu: no scene loader to load \"" +
                             std::string(GlobalConstants::SCENE_NAME_GAME_OVER) +
                             "\"; the defeat shows nothing");
        return;
    }
    // Set before the load is asked for, so that Start finds it however soon the scene is ready.
    showWhenLoaded_ = true;
    // Additive keeps the battle loaded, since a revive goes on in it.
    SceneLoaderMain::instance->LoadScene(GlobalConstants::SCENE_NAME_GAME_OVER,
                                         engine::LoadSceneMode::Additive);
}

bool GameOverMenu::IsShowing() {
    const GameOverMenu* menu = instance.get();
    if (!menu) return false;
    return (menu->revivePanel && menu->revivePanel->activeInHierarchy()) ||
           (menu->gameOverPanel && menu->gameOverPanel->activeInHierarchy());
}

void GameOverMenu::Hide() {
    if (instance) SetActive(instance->gameOverPanel, false);
}

void GameOverMenu::ShowRevive() {
    // The tutorial goes straight to the panel that holds its retry button.
    if (InTutorial() || hasRevived) {
        ShowGameOver();
        return;
    }
    ComputeAvaialbleRevive();
    // The 2 here is literal text, so it has to change together with kReviveAdvertsADay.
    if (reviveCountText) reviveCountText->SetText(platform::Format("{0}/2", availableRevive));
    AudioFadeOther::StartFade(true, kMusicFade, TaggedAudioSource::AudioType::BGM);
    SetActive(revivePanel, true);
    if (reviveGemCostText) reviveGemCostText->SetText(std::to_string(GetReviveGemCost()));
    engine::Log::Info("GameOverMenu: revive offered for " + std::to_string(GetReviveGemCost()) + " gems, " +
                      std::to_string(availableRevive) + " revive advert(s) left today");
    StartCountdown();
}

void GameOverMenu::StartCountdown() {
    countdownTimer = countdown;
    // Zero makes the first number count as new: after a 0.02 s frame the timer is 4.98, which
    // rounds up to 5 and is written.
    currentCount = 0;
    isPaused = false;
    isCounting = true;
}

void GameOverMenu::ComputeAvaialbleRevive() {
    reviveCount = DataManager::GetReviveCount();
    availableRevive = kReviveAdvertsADay - reviveCount;
}

int GameOverMenu::GetReviveGemCost() const {
    const StageInfo* stage = ChosenStage();
    if (!stage) return 0;
    // A stage of level 12 at the chosen difficulty costs 12 gems.
    return stage->GetLevelInfoOfDifficulty(GameManager::instance->stageDifficulty).level;
}

void GameOverMenu::Update() {
    if (!isCounting || isPaused) return;
    countdownTimer -= engine::Time::deltaTime();
    // Rounding up keeps a number on screen for its whole second: 4.98 and 4.01 both show 5, 4.0
    // shows 4.
    PlayCountDown(static_cast<int>(std::ceil(countdownTimer)));
    // A long frame may step over the last whole second: the end is the timer, not the number.
    if (countdownTimer <= 0.0f) OnCountdownEnd();
}

void GameOverMenu::PlayCountDown(int newCount) {
    // A long frame can leave the timer at -1 or below, which rounds up to a negative number.
    if (newCount < 0) newCount = 0;
    if (newCount == currentCount) return;
    currentCount = newCount;
    if (countdownTimerText) countdownTimerText->SetText(std::to_string(newCount));
}

void GameOverMenu::OnCountdownEnd() {
    isCounting = false;
    SetActive(revivePanel, false);
    ShowGameOver();
}

void GameOverMenu::ShowGameOver() {
    // Repeated here because ShowRevive can come straight to this panel without a countdown.
    isCounting = false;
    SetActive(revivePanel, false);
    SetActive(gameOverPanel, true);
    SetDisplay();
    const Player* player = PlayerCharacterContainer::Current();
    Analytics::TotalStageDodge(player && player->movement ? player->movement->dodgeCount : 0);
    if (const StageInfo* stage = ChosenStage()) {
        if (stage->isTutorial)
            Analytics::TutorialGameOver();
        else
            Analytics::StageGameOver(stage->chapterNumber, stage->stageNumber,
                                     GameManager::instance->stageDifficulty);
    }
    engine::Log::Info("GameOverMenu: game over");
}

void GameOverMenu::SetDisplay() {
    // The kill count is written and switched on only in a run that has an endless spawner.
    if (const EndlessSpawner* spawner = EndlessSpawner::instance.get(); spawner && textEndlessKillCount) {
        textEndlessKillCount->SetText("x " + std::to_string(spawner->killCount));
        textEndlessKillCount->gameObject()->SetActive(true);
        engine::Log::Info("GameOverMenu: endless kill count " + std::to_string(spawner->killCount));
    }
    if (refundButton)
        if (auto* button = refundButton->GetComponent<engine::Button>()) button->SetInteractable(true);
    if (!GameManager::instance) return;
    const bool tutorial = InTutorial();
    // The tutorial shows only retry; other stages show home, and the refund too while energy is
    // on.
    SetActive(refundButton, !tutorial && GlobalSettings::energyOn());
    SetActive(homeButton, !tutorial);
    SetActive(retryButton, tutorial);
}

// --- Revives ------------------------------------------------------------------------------

void GameOverMenu::ReviveGems() {
    if (hasRevived) return;  // one revive a run
    const int cost = GetReviveGemCost();
    Inventory* inventory = Inventory::instance.get();
    // Too few gems leaves the countdown running, as nothing has been paused yet.
    if (!inventory || inventory->gemsX < cost) {
        Notif::Show(LocalizationTermConstants::GetLocalized(LocalizationTermConstants::NOT_ENOUGH_GEMS),
                    1.0f);
        return;
    }
    isPaused = true;
    inventory->ConsumeGem(cost, false);
    engine::Log::Info("GameOverMenu: revived for " + std::to_string(cost) + " gems");
    Revive();
}

void GameOverMenu::ReviveWatchAd() {
    // availableRevive dates from when the offer opened; the stored count is read again only when
    // the advert finishes.
    if (availableRevive <= 0 || hasRevived) return;
    // The countdown must stand still during the advert, or it would open the game-over panel
    // behind it.
    isPaused = true;
    LoadingScreen::Show(0.7f);
    RegisterReviveCallbacks();
    AdMobManager::ShowRewardedAd(AdMobManager::RewardAdType::GAME_OVER);
}

void GameOverMenu::RegisterReviveCallbacks() {
    AdMobManager::OnAdFinished.Add([this] { OnAdFinishedRevive(); }, *this);
    // Skipping and closing count the same: no revive, and the countdown goes on from where it
    // stopped.
    AdMobManager::OnAdSkipped.Add([this] { OnAdSkippedRevive(); }, *this);
    AdMobManager::OnAdClosed.Add([this] { OnAdSkippedRevive(); }, *this);
    AdMobManager::OnAdFailed.Add([this] { OnAdFailedRevive(); }, *this);
    AdMobManager::OnAddOpen.Add([this] { OnAddOpen(); }, *this);
}

void GameOverMenu::RemoveReviveCallbacks() {
    AdMobManager::RemoveCallbacks(*this);
}

// Removal goes by owner, so this clears the handlers of either advert flow, and a later close
// signal no longer reaches the menu.
void GameOverMenu::EndAdvert() {
    LoadingScreen::Close();
    AdMobManager::RemoveCallbacks(*this);
}

void GameOverMenu::OnAddOpen() {
    if (auto* pause = FindObjectOfType<PauseButton>()) pause->Pause();
}

void GameOverMenu::OnAdFinishedRevive() {
    EndAdvert();
    isPaused = false;
    // Today's count read again: the day may have turned while the advert played.
    reviveCount = DataManager::GetReviveCount() + 1;
    // With one advert already used today, 2 is stored and 0 are left.
    DataManager::SetReviveCount(reviveCount);
    availableRevive = kReviveAdvertsADay - reviveCount;
    engine::Log::Info("GameOverMenu: revived by an advert (" + std::to_string(reviveCount) + " today)");
    Revive();
}

void GameOverMenu::OnAdSkippedRevive() {
    EndAdvert();
    isPaused = false;
}

void GameOverMenu::OnAdFailedRevive() {
    EndAdvert();
    isPaused = false;
}

void GameOverMenu::Revive() {
    hasRevived = true;
    isPaused = false;
    // Stops Update, which would otherwise run the countdown out and open the game-over panel over
    // the revived run.
    isCounting = false;
    AudioFadeOther::StartFade(false, kMusicFade, TaggedAudioSource::AudioType::BGM);
    if (Player* player = PlayerCharacterContainer::Current())
        if (player->action) player->action->Revive();
    Close();
}

void GameOverMenu::Close() {
    SetActive(revivePanel, false);
    SetActive(gameOverPanel, false);
}

// --- The game-over panel ------------------------------------------------------------------

void GameOverMenu::ShowAdWatch() {
    LoadingScreen::Show(0.7f);
    RegisterCallbacks();
    // Same advert type as the revive; the handlers registered beforehand decide what finishing it
    // gives.
    AdMobManager::ShowRewardedAd(AdMobManager::RewardAdType::GAME_OVER);
}

void GameOverMenu::RegisterCallbacks() {
    AdMobManager::OnAdFinished.Assign([this] { OnAdFinished(); }, *this);
    AdMobManager::OnAdSkipped.Assign([this] { OnAdSkipped(); }, *this);
    AdMobManager::OnAdClosed.Assign([this] { OnAdSkipped(); }, *this);
    AdMobManager::OnAdFailed.Assign([this] { OnAdFailed(); }, *this);
}

void GameOverMenu::RemoveCallbacks() {
    AdMobManager::RemoveCallbacks(*this);
}

void GameOverMenu::OnAdFinished() {
    EndAdvert();
    DataManager::SaveGameOverAdWatchStart(platform::Clock::Now());
    RewardMenu::Initialize();
    if (const Inventory* inventory = Inventory::instance.get())
        RewardMenu::AddItem(ItemAmountPair::Make(inventory->energyItem, kRefundEnergy));
    if (EnergyManager* energy = EnergyManager::instance.get()) energy->RecoverEnergy(kRefundEnergy, true);
    BattleScreenMenu::HideBattle();
    // The id is kept so that the listener, which captures this menu, can be removed by Home or
    // OnDestroy.
    confirmId_ = RewardMenu::Show([this] { Home(); });
}

void GameOverMenu::OnAdSkipped() {
    EndAdvert();
}

void GameOverMenu::OnAdFailed() {
    EndAdvert();
}

void GameOverMenu::Home() {
    // Zeroing the id as it is taken keeps OnDestroy from removing the same listener again.
    if (confirmId_) RewardMenu::RemoveListener(std::exchange(confirmId_, 0));
    StageResetter::LeaveStage(InTutorial() ? GlobalConstants::SCENE_NAME_INITIALIZATION
                                           : GlobalConstants::SCENE_NAME_OVERWORLD);
}

void GameOverMenu::Retry() {
    if (!InTutorial()) return;
    if (!SceneLoaderMain::instance) return;
    // The pause flag and the time scale are global and not part of the scene, so they are reset
    // before the load, or the new run could start paused.
    PauseButton::isPaused = false;
    engine::Time::SetTimeScale(1.0f);
    SceneLoaderMain::instance->LoadScene(GlobalConstants::SCENE_NAME_INITIALIZATION,
                                         engine::LoadSceneMode::Single);
}
