/*
 * Switches the hub's play panel between its mode menu and the panel that holds a chosen mode's
 * list. A story, event or dispatch click first opens its own list, through StageScreenMenu or the
 * dispatch callback, and then ShowList swaps the two panels; a mode that can't open shows a toast
 * and leaves the mode menu up. Start resets the panels before it replays the last mode, because
 * the replay runs the same click handlers.
 */
#include "hub/PlayMenu.h"

#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "hub/ChapterManager.h"
#include "hub/MainMenuHeader.h"
#include "hub/PlayModeButton.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "ui/overlays/Notif.h"

engine::NewestInstance<PlayMenu> PlayMenu::instance;

namespace {

constexpr float kToastSeconds = 1.0f;

bool IsActive(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeSelf();
}

void ShowComingSoon() {
    Notif::Show(LocalizationTermConstants::GetLocalized(LocalizationTermConstants::COMING_SOON),
                kToastSeconds);
}

void HideHeader() {
    if (MainMenuHeader::instance) MainMenuHeader::instance->HideHeader();
}

}  // namespace

void PlayMenu::Awake() {
    instance.Claim(this);
}

void PlayMenu::Start() {
    SetActive(_playMenuPanelRoot, true);
    SetActive(_menuPanelRoot, true);
    SetActive(_storyModePanelRoot, false);
    UpdatePlayModeButtons();
    // A missing key reads as -1, and a value that matches neither case leaves the mode menu up.
    // The replayed click keeps its own checks, so an event mode whose chapters are gone ends in
    // the toast.
    switch (DataManager::Store().GetInt(StageScreenMenu::LAST_GAME_MODE_KEY, -1)) {
        case StageScreenMenu::EVENT_GAME_MODE:
            EventModeClicked();
            break;
        case StageScreenMenu::STORY_GAME_MODE:
            StoryModeClicked();
            break;
        default:
            break;
    }
}

PlayMenu* PlayMenu::GetInstance() {
    return instance.get();
}

void PlayMenu::Show() {
    if (!instance) return;
    SetActive(instance->_playMenuPanelRoot, true);
    if (IsActive(instance->_menuPanelRoot)) HideHeader();
}

void PlayMenu::Hide() {
    if (instance) SetActive(instance->_playMenuPanelRoot, false);
}

void PlayMenu::BackToMenu() {
    // Comes before the instance check, so the chapter menu closes even when no play menu is live.
    if (StageScreenMenu::instance) StageScreenMenu::instance->HideChapterMenu();
    if (!instance) return;
    if (instance->hideDispatchList) instance->hideDispatchList();
    HideHeader();
    SetActive(instance->_menuPanelRoot, true);
    SetActive(instance->_storyModePanelRoot, false);
}

bool PlayMenu::IsListShown() const {
    return IsActive(_storyModePanelRoot);
}

void PlayMenu::UpdatePlayModeButtons() {
    if (_storyButton) _storyButton->SetDisplay(true);
    if (_eventButton)
        _eventButton->SetDisplay(ChapterManager::instance && ChapterManager::instance->IsEventUnlocked());
    if (_dispatchButton) _dispatchButton->SetDisplay(dispatchGate.isUnlocked());
    if (_endlessButton) _endlessButton->SetDisplay(false);
}

void PlayMenu::ShowList() {
    SetActive(_menuPanelRoot, false);
    SetActive(_storyModePanelRoot, true);
}

void PlayMenu::StoryModeClicked() {
    if (StageScreenMenu::instance) StageScreenMenu::instance->ShowStoryChapterMenu();
    ShowList();
}

void PlayMenu::EventModeClicked() {
    ChapterManager* chapters = ChapterManager::instance.get();
    // Tested before the gate: without event chapters the toast is "coming soon", even if the gate
    // stage is uncleared too.
    if (!chapters || chapters->availableEventChapters.empty()) {
        ShowComingSoon();
        return;
    }
    FeatureGate eventGate;
    eventGate.requiredCompleteStage = chapters->eventRequiredStage;
    if (!eventGate.IsStageCleared()) {
        eventGate.ShowLockedToast();
        return;
    }
    if (StageScreenMenu::instance) StageScreenMenu::instance->ShowEventChapterMenu();
    ShowList();
}

void PlayMenu::DispatchModeClicked() {
    // The callback is tested along with the gate because calling an empty std::function throws.
    if (!dispatchGate.isUnlocked() || !showDispatchList) {
        dispatchGate.ShowLockedToast();
        return;
    }
    showDispatchList();
    ShowList();
}

void PlayMenu::EndlessModeClicked() {
    ShowComingSoon();
}
