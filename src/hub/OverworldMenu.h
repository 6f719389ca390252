#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Ref.h"
#include "hub/FeatureGate.h"
#include "ui/screens/PanelsManager.h"

class StageInfo;
namespace engine {
class Text;
class Transform;
}  // namespace engine

// The hub shell's bottom bar: the gem and coin counters, the bar buttons with their selected,
// normal and locked looks, their red dots, the bar clicks and closers, and the rating prompt.
class OverworldMenu : public engine::Component {
public:
    // The hub screen a control belongs to; shared by every hub screen.
    enum class OverworldScreen {
        NONE = 0,
        AREAS = 1,
        STAGES = 2,
        DIFFICULTIES = 3,
        KLONDERS = 4,
        PREMIUM_SHOP = 5,
        TOKEN_SHOP = 6,
        DAILY_QUEST = 7,
        PETS = 8,
        SETTINGS = 9,
        PLAY_PANEL = 10,
    };

    // The "rate" key: present once the rating screen has been shown.
    static constexpr const char* RATE_KEY = "rate";
    static constexpr float RATING_DELAY_SECONDS = 0.5f;

    // The live hub menu; none outside the hub.
    static engine::NewestInstance<OverworldMenu> instance;

    engine::Ref<engine::Text> gemText, coinText;
    engine::Ref<engine::GameObject> playButton, playButton_Pressed, klondersButton, klondersButton_Pressed;
    engine::Ref<engine::GameObject> dailyQuestButton_Locked, dailyQuestButton, dailyQuestButton_Pressed;
    engine::Ref<engine::GameObject> tokenShopButton_Locked, tokenShopButton, tokenShopButton_Pressed;
    engine::Ref<engine::GameObject> premiumShopButton_Locked, premiumShopButton, premiumShopButton_Pressed;
    engine::Ref<engine::GameObject> petsButton_Locked, petsButton, petsButton_Pressed;
    // The red dots.
    engine::Ref<engine::GameObject> dispatchNotif, klonderButtonNotif, premiumShopButtonNotif,
        tokenShopButtonNotif, dailyQuestButtonNotif, petsButtonNotif;
    // Makes the rating screen under the given parent.
    std::function<engine::GameObject*(engine::Transform* parent)> ratingPrefab;
    // Its EASY level must be completed before the rating prompt may appear; none: never.
    StageInfo* ratingStageRequired = nullptr;
    // The gated features' gates (their stages from the design data, their screens from the scene).
    FeatureGate tokenShopGate, premiumShopGate, petsGate, dailyQuestGate;

    // The bar's last selection (never stored: every hub start selects PLAY_PANEL).
    OverworldScreen selectedButton = OverworldScreen::PLAY_PANEL;

    void Awake() override;
    // Time scale 1, the counters, PLAY_PANEL selected, the music faded in, the badges, the rating.
    void Start() override;
    void OnDestroy() override;

    // Writes the inventory's gems and coins into the counters; nothing without a hub menu.
    static void UpdateCurrencyDisplay();

    // The bar's looks for that screen: play, klonders, token shop, premium shop, pets.
    void SelectButton(OverworldScreen selected);
    // The gated look of the daily-quest button.
    void SetDailyQuestButton(OverworldScreen selected);

    // --- The bar clicks ---
    void PlayButtonClick();
    void KlondersButtonClick();
    void TokenShopButtonClick();
    void PremiumShopButtonClick();
    void PetsButtonClick();
    void DispatchButtonClick();
    void ShowDailyQuest();
    void ShowSettingsScreen();
    void BackButtonClick();

    // --- The closers: one screen each, and BackButtonClick leaves the static back list ---
    void CloseCharacterScreen();
    void ClosePremiumShop();
    void CloseShop();
    void ClosePetScreen();
    void CloseDailyQuest();  // with the achievements
    void CloseSettingsScreen();

    // --- The red dots ---
    void ShowDispatchNotif(bool show);
    void ShowKlonderNotif(bool show);
    void ShowPremiumShopNotif(bool show);
    void ShowTokenShopNotif(bool show);
    void ShowDailyQuestNotif(bool show);
    void ShowPetsNotif(bool show);

    // --- The rating prompt, asked once ---
    // Not asked yet, the rating stage cleared on EASY and a stage won since: the prompt in 0.5 s,
    // and the win's flag goes at once.
    void CheckRating();
    // Shows the rating screen and stores "rate", unless a dialogue is on screen. While another
    // panel or the chapter unlock shows, it asks again every 0.5 s.
    void DelayedRateCanvas();
    // A panel the prompt must not cover: the blocking panels, the loading overlay, a hub panel,
    // the chapter unlock or the level-gap warning.
    static bool AnotherPanelShowing();
    engine::Ref<engine::GameObject> ratingScreen;  // the one shown

    KLONDERS_METHODS(OverworldMenu, engine::Component, {"PlayButtonClick", &OverworldMenu::PlayButtonClick},
                     {"KlondersButtonClick", &OverworldMenu::KlondersButtonClick},
                     {"TokenShopButtonClick", &OverworldMenu::TokenShopButtonClick},
                     {"PremiumShopButtonClick", &OverworldMenu::PremiumShopButtonClick},
                     {"PetsButtonClick", &OverworldMenu::PetsButtonClick},
                     {"DispatchButtonClick", &OverworldMenu::DispatchButtonClick},
                     {"ShowDailyQuest", &OverworldMenu::ShowDailyQuest},
                     {"ShowSettingsScreen", &OverworldMenu::ShowSettingsScreen},
                     {"BackButtonClick", &OverworldMenu::BackButtonClick},
                     {"DelayedRateCanvas", &OverworldMenu::DelayedRateCanvas})

private:
    void JoinBackList();
    void LeaveBackList();
    void CloseAndLeave(PanelsManager::Menu menu);
    // The gate's toast while locked; else the screen's show and its selection.
    void OpenGated(const FeatureGate& gate, void (*show)(), OverworldScreen screen);
};
