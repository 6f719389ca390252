#pragma once
#include "economy/RewardMenu.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// The game-over screen of "Game Over Screen", loaded with every stage and hidden until the last
// klonder falls. It first offers one revive a run, for gems (the stage's level) or for a
// rewarded advert (two a calendar day), within a 5-second countdown; a revive costs the run its
// no-revive star. Without one it shows the way home, the energy-refund advert and, in the
// tutorial stage, a retry.
class GameOverMenu : public engine::Component {
public:
    static engine::NewestInstance<GameOverMenu> instance;

    engine::Ref<engine::Text> countdownText;  // written by nothing
    engine::Ref<engine::GameObject> revivePanel;
    engine::Ref<engine::Text> countdownTimerText;
    engine::Ref<engine::Text> reviveGemCostText;
    engine::Ref<engine::Text> reviveCountText;
    engine::Ref<engine::GameObject> gameOverPanel;
    engine::Ref<engine::GameObject> refundButton, homeButton, retryButton;
    engine::Ref<engine::Text> textEndlessKillCount;
    bool hidesOnStart = true;
    bool isPaused = false;
    bool isCounting = false;
    static constexpr float countdown = 5.0f;
    float countdownTimer = 0.0f;
    static constexpr float adWatchCooldown = 180.0f;  // read by nothing: refunds have no cooldown
    int availableRevive = 0;
    int reviveCount = 0;
    bool hasRevived = false;  // this run; the stage reads it for the no-revive star
    int currentCount = 0;

    // The last klonder is down: nothing once the stage is complete; the revive offer, or, while
    // the screen is still loading, the offer once it has loaded.
    static void Show();
    static void CreateInstance();
    static void Hide();
    // Whether this run used its revive (false without a menu).
    static bool HasRevived() { return instance && instance->hasRevived; }
    // Whether the revive offer or the game-over panel is up (false without a menu).
    static bool IsShowing();

    void ShowRevive();
    void ShowGameOver();
    void OnCountdownEnd();
    void PlayCountDown(int newCount);
    void Revive();
    void Close();
    void SetDisplay();
    void ComputeAvaialbleRevive();
    int GetReviveGemCost() const;

    void ReviveGems();
    void ReviveWatchAd();
    void ShowAdWatch();
    void Home();
    void Retry();
    void PauseCountdown() { isPaused = true; }
    void ResumeCountdown() { isPaused = false; }
    void StartCountdown();

    void OnAddOpen();
    void OnAdFinishedRevive();
    void OnAdSkippedRevive();
    void OnAdFailedRevive();
    void OnAdFinished();
    void OnAdSkipped();
    void OnAdFailed();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    KLONDERS_METHODS(GameOverMenu, engine::Component, {"ReviveGems", &GameOverMenu::ReviveGems},
                     {"ReviveWatchAd", &GameOverMenu::ReviveWatchAd},
                     {"ShowAdWatch", &GameOverMenu::ShowAdWatch}, {"Home", &GameOverMenu::Home},
                     {"Retry", &GameOverMenu::Retry}, {"PauseCountdown", &GameOverMenu::PauseCountdown},
                     {"ResumeCountdown", &GameOverMenu::ResumeCountdown},
                     {"StartCountdown", &GameOverMenu::StartCountdown})

    // Forgets a show that waits for the screen to load (every test reset).
    static void ResetStatics();

private:
    void RegisterReviveCallbacks();
    void RemoveReviveCallbacks();
    void RegisterCallbacks();
    void RemoveCallbacks();
    // The advert's end, whatever it was: the overlay closed, the handlers out.
    void EndAdvert();

    static inline bool showWhenLoaded_ = false;
    RewardMenu::ConfirmId confirmId_ = 0;
};
