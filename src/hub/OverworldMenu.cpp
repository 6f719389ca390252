/*
 * Runs the hub's bottom bar, currency counters, notification dots and rating prompt. A bar click
 * opens or closes panels through PanelsManager and then calls SelectButton, which redraws the
 * buttons from the selected screen and the feature gates. Back handling is one entry tagged with
 * this menu, joined and left as panels change. Start puts the hub in its first state and may
 * schedule the rating prompt, which keeps rescheduling itself while another panel is in the way.
 */
#include "hub/OverworldMenu.h"

#include <string>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/CharacterManager.h"
#include "hub/MainMenuHeader.h"
#include "hub/PlayMenu.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "menus/SettingsScreen.h"
#include "progression/CatSystem.h"
#include "progression/DispatchSystem.h"
#include "stage/StageFlagControl.h"
#include "tutorial/DialogueBox.h"
#include "ui/audio/AudioFadeOther.h"
#include "ui/overlays/LoadingScreen.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/Back.h"
#include "ui/screens/BlockingPanels.h"
#include "ui/screens/PanelsManager.h"

engine::NewestInstance<OverworldMenu> OverworldMenu::instance;

namespace {

using Screen = OverworldMenu::OverworldScreen;
using Menu = PanelsManager::Menu;

constexpr float kToastSeconds = 1.0f;

// The counters follow the inventory's gems and coins.
const Inventory::Notice::Id kInventoryJoined =
    Inventory::CurrencyChanged().Add(&OverworldMenu::UpdateCurrencyDisplay);

// Pressed exactly when selected, normal exactly when not.
void SetLook(const engine::Ref<engine::GameObject>& normal, const engine::Ref<engine::GameObject>& pressed,
             bool selected) {
    // Both objects are set on each call, so the look does not depend on what was active before.
    SetActive(pressed, selected);
    SetActive(normal, !selected);
}

// A locked feature shows only its locked object.
void SetGatedLook(const engine::Ref<engine::GameObject>& locked,
                  const engine::Ref<engine::GameObject>& normal,
                  const engine::Ref<engine::GameObject>& pressed, bool unlocked, bool selected) {
    SetActive(locked, !unlocked);
    if (unlocked) {
        SetLook(normal, pressed, selected);
    } else {
        // Both go off even if this screen is the selected one, so a locked button cannot look
        // pressed.
        SetActive(normal, false);
        SetActive(pressed, false);
    }
}

bool IsShowing(const engine::Ref<engine::GameObject>& panel) {
    // A panel that is switched on under a hidden parent does not count as showing.
    return panel && panel->activeInHierarchy();
}

}  // namespace

void OverworldMenu::Awake() {
    instance.Claim(this);
}

void OverworldMenu::Start() {
    // The time scale is global and may still hold a value from the scene before.
    engine::Time::SetTimeScale(1.0f);
    UpdateCurrencyDisplay();
    // Only draws the bar; it opens no panel.
    SelectButton(Screen::PLAY_PANEL);
    AudioFadeOther::StartFade(false, 1.0f, TaggedAudioSource::AudioType::BGM);
    if (DispatchSystem::instance) DispatchSystem::instance->CheckDispatchNotif();
    if (CharacterManager::instance) CharacterManager::instance->CheckKlonderNotif();
    if (CatSystem::instance) CatSystem::instance->CheckPetNotif();
    CheckRating();
}

void OverworldMenu::OnDestroy() {
    // The Back entry's lambda captures this and must not outlive the menu.
    Back::RemoveEvent(this);
}

void OverworldMenu::UpdateCurrencyDisplay() {
    // The listener is added during static initialisation and is tied to no menu, so each call
    // looks for the current one and does nothing while the menu or the inventory is missing.
    if (!instance || !Inventory::instance) return;
    if (instance->gemText) instance->gemText->SetText(std::to_string(Inventory::instance->gemsX));
    if (instance->coinText) instance->coinText->SetText(std::to_string(Inventory::instance->coinsX));
}

void OverworldMenu::SelectButton(OverworldScreen selected) {
    // Gates are read at this moment: one that opens later changes its button at the next call.
    // Selecting DAILY_QUEST or SETTINGS leaves all five buttons here unpressed, and the daily
    // quest button itself is drawn by SetDailyQuestButton.
    selectedButton = selected;
    SetLook(playButton, playButton_Pressed, selected == Screen::PLAY_PANEL);
    SetLook(klondersButton, klondersButton_Pressed, selected == Screen::KLONDERS);
    SetGatedLook(tokenShopButton_Locked, tokenShopButton, tokenShopButton_Pressed, tokenShopGate.isUnlocked(),
                 selected == Screen::TOKEN_SHOP);
    SetGatedLook(premiumShopButton_Locked, premiumShopButton, premiumShopButton_Pressed,
                 premiumShopGate.isUnlocked(), selected == Screen::PREMIUM_SHOP);
    SetGatedLook(petsButton_Locked, petsButton, petsButton_Pressed, petsGate.isUnlocked(),
                 selected == Screen::PETS);
}

void OverworldMenu::SetDailyQuestButton(OverworldScreen selected) {
    SetGatedLook(dailyQuestButton_Locked, dailyQuestButton, dailyQuestButton_Pressed,
                 dailyQuestGate.isUnlocked(), selected == Screen::DAILY_QUEST);
}

// --- The bar clicks ---

void OverworldMenu::JoinBackList() {
    // The tag is what lets LeaveBackList and OnDestroy find this entry again.
    Back::AddEvent([this] { BackButtonClick(); }, this);
}

void OverworldMenu::LeaveBackList() {
    Back::RemoveEvent(this);
}

void OverworldMenu::PlayButtonClick() {
    // Closing comes first, since a later CloseAllMenus would also act on what was just shown. The
    // play panel is the hub's base, so this menu then needs no Back entry.
    PanelsManager::CloseAllMenus();
    PlayMenu::Show();
    LeaveBackList();
    SelectButton(Screen::PLAY_PANEL);
}

void OverworldMenu::KlondersButtonClick() {
    PanelsManager::ShowCharacterScreen();
    SelectButton(Screen::KLONDERS);
}

void OverworldMenu::OpenGated(const FeatureGate& gate, void (*show)(), OverworldScreen screen) {
    // A locked feature changes neither the open panel nor the selected button; the player just
    // gets the toast.
    if (!gate.isUnlocked()) {
        gate.ShowLockedToast();
        return;
    }
    show();
    SelectButton(screen);
}

void OverworldMenu::TokenShopButtonClick() {
    OpenGated(tokenShopGate, &PanelsManager::ShowTokenShop, Screen::TOKEN_SHOP);
}

void OverworldMenu::PremiumShopButtonClick() {
    OpenGated(premiumShopGate, &PanelsManager::ShowPremiumShop, Screen::PREMIUM_SHOP);
}

void OverworldMenu::PetsButtonClick() {
    OpenGated(petsGate, &PanelsManager::ShowPetScreen, Screen::PETS);
}

void OverworldMenu::ShowDailyQuest() {
    if (!dailyQuestGate.isUnlocked()) return;  // closed without a word
    PanelsManager::ShowDailyQuest();
    SelectButton(Screen::DAILY_QUEST);
}

void OverworldMenu::ShowSettingsScreen() {
    PanelsManager::ShowSettingsScreen();
    SelectButton(Screen::SETTINGS);
}

void OverworldMenu::DispatchButtonClick() {
    PanelsManager::CloseAllMenus();
    SelectButton(Screen::PLAY_PANEL);
    // Leaves before joining again below, so repeated clicks do not pile up entries for this menu.
    // The Play button stays pressed while the dispatch header is shown.
    LeaveBackList();
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::DISPATCH, true, Screen::NONE);
    JoinBackList();
}

void OverworldMenu::BackButtonClick() {
    // The same order as PlayButtonClick, with the chapter list opened as well. Everything is
    // closed first so that the two panels shown next stay up.
    PanelsManager::CloseAllMenus();
    PlayMenu::Show();
    PanelsManager::Show(Menu::CHAPTERS);
    SelectButton(Screen::PLAY_PANEL);
}

// --- The closers ---

void OverworldMenu::CloseAndLeave(PanelsManager::Menu menu) {
    // The bar's selection is left alone: closing a panel this way does not press another button.
    PanelsManager::Close(menu);
    LeaveBackList();
}

void OverworldMenu::CloseCharacterScreen() {
    CloseAndLeave(Menu::CHARACTER_SCREEN);
}

void OverworldMenu::ClosePremiumShop() {
    CloseAndLeave(Menu::PREMIUM_SHOP);
}

void OverworldMenu::CloseShop() {
    CloseAndLeave(Menu::TOKEN_SHOP);
}

void OverworldMenu::ClosePetScreen() {
    CloseAndLeave(Menu::PET);
}

void OverworldMenu::CloseDailyQuest() {
    // The achievement menu goes too, so it cannot stay up after the daily quests have closed.
    PanelsManager::Close(Menu::ACHIEVEMENT);
    CloseAndLeave(Menu::DAILY_QUEST);
}

void OverworldMenu::CloseSettingsScreen() {
    PanelsManager::CloseAllMenus();
    PlayMenu::Show();
    PanelsManager::Show(Menu::CHAPTERS);
    if (SettingsScreen::instance) {
        // This entry is tagged with the settings screen, not with this menu, so LeaveBackList
        // would not remove it.
        Back::RemoveEvent(SettingsScreen::instance.get());
        SettingsScreen::instance->Close();
    }
}

// --- The red dots ---

void OverworldMenu::ShowDispatchNotif(bool show) {
    SetActive(dispatchNotif, show);
}

void OverworldMenu::ShowKlonderNotif(bool show) {
    SetActive(klonderButtonNotif, show);
}

void OverworldMenu::ShowPremiumShopNotif(bool show) {
    SetActive(premiumShopButtonNotif, show);
}

void OverworldMenu::ShowTokenShopNotif(bool show) {
    SetActive(tokenShopButtonNotif, show);
}

void OverworldMenu::ShowDailyQuestNotif(bool show) {
    SetActive(dailyQuestButtonNotif, show);
}

void OverworldMenu::ShowPetsNotif(bool show) {
    engine::Log::Info(std::string("Pet notif! ") + (show ? "true" : "false"));
    SetActive(petsButtonNotif, show);
}

// --- The rating prompt ---

void OverworldMenu::CheckRating() {
    // The key marks a prompt already shown. The early returns leave the stage-completed flag in
    // place, so a win before the rating stage is cleared still counts on a later hub visit.
    if (DataManager::Store().HasKey(RATE_KEY)) return;
    if (!ratingStageRequired || !ratingStageRequired->easyLevel.completed) return;
    if (!StageFlagControl::HasStageCompletedFlag()) return;
    Invoke("DelayedRateCanvas", RATING_DELAY_SECONDS);
    // Spent once the prompt is scheduled, so one win does not schedule it again on the next visit.
    StageFlagControl::DeleteStageCompletedFlag();
}

void OverworldMenu::DelayedRateCanvas() {
    using DialogueSystem::DialogueBox;
    // An open dialogue ends this attempt without a new timer. The win flag is already spent, so
    // the next attempt needs another completed stage.
    if (DialogueBox::instance && DialogueBox::instance->IsShowing()) return;
    // Once: a screen already up, or one shown before, is not shown again.
    if (ratingScreen || DataManager::Store().HasKey(RATE_KEY)) return;
    // Over another panel a tap meant for that panel would land on the prompt: ask again later.
    if (AnotherPanelShowing()) {
        // Calls itself by name again after the same delay until no other panel is showing, and
        // repeats the checks above each time.
        Invoke("DelayedRateCanvas", RATING_DELAY_SECONDS);
        return;
    }
    if (!ratingPrefab) {
        engine::Log::Warning("OverworldMenu: no rating screen template; the prompt waits for a later win");
        return;
    }
    ratingScreen = ratingPrefab(transform());
    // Written only when a screen was really made, so a template that returns nothing does not use
    // up the prompt.
    if (ratingScreen) DataManager::Store().SetInt(RATE_KEY, 1);
}

bool OverworldMenu::AnotherPanelShowing() {
    // Panels outside the stage screen are asked about first, since they count even when no
    // StageScreenMenu exists.
    if (BlockingPanels::AnyShowing() || LoadingScreen::IsVisible() || PanelsManager::HasVisibleMenu())
        return true;
    const StageScreenMenu* stages = StageScreenMenu::instance.get();
    // A running unlock counts by itself, even while neither of the two panels is visible.
    return stages && (stages->isUnlocking || IsShowing(stages->unlockChapterPanel) ||
                      IsShowing(stages->levelGapWarningPanel));
}
