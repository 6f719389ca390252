/*
 * Runs the dispatch screens of the hub: the scrolling chapter list, the mission panel, the klonder
 * picker, and the speed-up and failed-mission panels. A row's display opens the mission panel for
 * its chapter, the picker hands a klonder back to it, and Dispatch starts the mission and returns
 * to the list. The panels find one another through their static instances and remember the display
 * they were opened for. DispatchSystem does the starting, speeding up and settling; the code here
 * checks, forwards and then refreshes the display concerned.
 */
#include "progression/DispatchMenu.h"

#include <algorithm>

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterButton.h"
#include "hub/CharacterGridListMenu.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/DispatchPicker.h"
#include "hub/MainMenuHeader.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "platform/TextFormat.h"
#include "progression/DispatchAreaDisplay.h"
#include "progression/DispatchSystem.h"
#include "ui/overlays/Notif.h"
#include "ui/screens/Back.h"
#include "ui/widgets/RecyclingScrollView.h"

// Each instance is claimed in Awake and released in OnDestroy, so it can be empty and callers test
// it first.
engine::NewestInstance<DispatchButtonMenu> DispatchButtonMenu::instance;
engine::NewestInstance<DispatchMenu> DispatchMenu::instance;
engine::NewestInstance<DispatchCharacterMenu> DispatchCharacterMenu::instance;
engine::NewestInstance<DispatchSpeedUpMenu> DispatchSpeedUpMenu::instance;
engine::NewestInstance<DispatchFailedMenu> DispatchFailedMenu::instance;

namespace {
using Screen = OverworldMenu::OverworldScreen;
constexpr float kToastSeconds = 1.0f;

// Asks the chapter directly, so a row can tell its lock state even when the chapter has no slot. A
// null chapter counts as locked.
bool SlotUnlocked(const ChapterInfo* chapter) {
    return chapter && chapter->IsChapterComplete(false);
}
}  // namespace

// --- A row ---

void DispatchButton::SetChapterInfo(ChapterInfo* chapterInfo) {
    // Scrolling and refreshing bind the same chapter again and again. Returning here keeps an open
    // unlock hint on screen; a lock that changed meanwhile is handled by UpdateDisplay.
    if (chapterInfo == _chapterInfo) return;
    _chapterInfo = chapterInfo;
    if (chapterName && chapterInfo) chapterName->SetText(chapterInfo->GetLocalChapterName());
    SetActive(lockedObject, !SlotUnlocked(chapterInfo));
    // Rows are reused for other chapters, so a hint opened for the previous one must not stay.
    SetActive(notifObject, false);
}

void DispatchButton::UpdateDisplay() {
    // While dispatching as a whole is locked, the mission display is hidden whatever the chapter's
    // state.
    if (!DispatchSystem::instance || !DispatchSystem::instance->isUnlocked()) {
        if (dispatchAreaDisplay) dispatchAreaDisplay->gameObject()->SetActive(false);
        return;
    }
    // A completed chapter without a slot is shown as locked too, since there would be no mission
    // data to display.
    const bool unlocked =
        SlotUnlocked(_chapterInfo) && DispatchSystem::instance->GetDispatchInfo(_chapterInfo);
    SetActive(lockedObject, !unlocked);
    if (!dispatchAreaDisplay) return;
    dispatchAreaDisplay->gameObject()->SetActive(unlocked);
    // Run on every refresh, because a reused row may now stand for another chapter.
    if (unlocked) dispatchAreaDisplay->Initialize(_chapterInfo);
}

void DispatchButton::OnClick() {
    // Clicking an unlocked row does the same as its send button. A locked one shows which story
    // has to be finished.
    if (SlotUnlocked(_chapterInfo) && dispatchAreaDisplay) {
        dispatchAreaDisplay->Send();
        return;
    }
    if (notifText && _chapterInfo)
        notifText->SetText(
            platform::Format("Finish {0} story to unlock.", _chapterInfo->GetLocalChapterName()));
    SetActive(notifObject, true);
}

// --- The list ---

void DispatchButtonMenu::Awake() {
    instance.Claim(this);
    // When the list shifts, its rows stand for other chapters and have to be filled again.
    if (_recyclingScrollView) _recyclingScrollView->OnItemShift.AddListener([this] { UpdateEntries(); });
}

void DispatchButtonMenu::OnDestroy() {
    instance.Release(this);
}

void DispatchListScreen::OnEnable() {
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::DISPATCH, true, Screen::AREAS);
    // The back key is bound only while this screen is enabled, with this object as the key that
    // OnDisable uses to leave. The instance is looked up at the press, so nothing is captured.
    back_.Join(
        [] {
            if (DispatchButtonMenu::instance) DispatchButtonMenu::instance->OnBack();
        },
        this);
}

void DispatchListScreen::OnDisable() {
    back_.Leave(this);
}

void DispatchButtonMenu::OnBack() {
    engine::Log::Info("From story to Menu panels");
    PlayMenu::BackToMenu();
}

// Keeps its own copy of the chapter list, as rows are filled from it later during scrolling. The
// scroll view learns the count before the rows are filled.
void DispatchButtonMenu::Initialize(const std::vector<ChapterInfo*>& chapters) {
    _chapters = chapters;
    if (_recyclingScrollView) _recyclingScrollView->SetDataCount(static_cast<int>(chapters.size()), false);
    SetDispatchButtons();
}

void DispatchButtonMenu::SetDispatchButtons() {
    if (!_recyclingScrollView) return;
    for (std::size_t i = 0; i < _recyclingScrollView->scrollItems.size(); ++i) {
        auto& row = _recyclingScrollView->scrollItems[i];
        if (!row) continue;
        row->gameObject()->SetActive(true);
        UpdateEntries();
    }
}

void DispatchButtonMenu::UpdateEntries() {
    if (!_recyclingScrollView) return;
    for (std::size_t i = 0; i < _recyclingScrollView->scrollItems.size(); ++i) {
        auto& row = _recyclingScrollView->scrollItems[i];
        auto* button = row ? row->gameObject()->GetComponent<DispatchButton>() : nullptr;
        // Row position plus scroll offset gives the chapter: with topDataIndex 4, the third row (i
        // = 2) shows chapter 6. Rows past the end of the list are left as they are.
        const int index = static_cast<int>(i) + _recyclingScrollView->topDataIndex;
        if (!button || index >= static_cast<int>(_chapters.size())) continue;
        button->SetChapterInfo(_chapters[static_cast<std::size_t>(index)]);
        button->UpdateDisplay();
    }
}

// Finds the row by the chapter it shows now and not by position. A chapter scrolled out of view
// has no row, so the result is null, as it is for an index out of range.
DispatchButton* DispatchButtonMenu::GetDispatchButton(int index) const {
    if (!_recyclingScrollView) return nullptr;
    for (const auto& row : _recyclingScrollView->scrollItems) {
        auto* button = row ? row->gameObject()->GetComponent<DispatchButton>() : nullptr;
        if (button && index >= 0 && index < static_cast<int>(_chapters.size()) &&
            button->_chapterInfo == _chapters[static_cast<std::size_t>(index)])
            return button;
    }
    return nullptr;
}

// --- The mission panel ---

void DispatchMenu::Awake() {
    instance.Claim(this);
}

void DispatchMenu::OnDestroy() {
    instance.Release(this);
}

void DispatchMenu::ShowDispathButtonMenu() {
    DispatchButtonMenu* list = DispatchButtonMenu::instance.get();
    if (!list) return;
    // The slots are loaded before the rows are drawn from them.
    if (DispatchSystem::instance) DispatchSystem::instance->LoadDispatches();
    SetActive(list->panel, true);
    list->Initialize(ChapterManager::instance ? ChapterManager::instance->storyChapters
                                              : std::vector<ChapterInfo*>{});
}

void DispatchMenu::HideDispatchButtonMenu() {
    if (DispatchButtonMenu::instance) SetActive(DispatchButtonMenu::instance->panel, false);
    // Closing the mission panel closes the picker with it.
    if (instance) instance->Close();
}

void DispatchMenu::ShowDispatchMenu(DispatchAreaDisplay* display) {
    if (!display) return;
    // The list gives way to the mission panel and comes back through BackToDispatchButtonMenu.
    if (DispatchButtonMenu::instance) SetActive(DispatchButtonMenu::instance->panel, false);
    myDispatchAreaDisplay = display;
    myChapter = display->myChapter;
    // A klonder chosen for another chapter must not carry over, so the panel opens with none and
    // the dispatch button hidden.
    mySelectedCharacter = nullptr;
    SetActive(panel, true);
    Refresh();
}

// Redraws the whole panel from the slot and the chosen klonder, so it is called after either
// changes.
void DispatchMenu::Refresh() {
    const DispatchInfo* slot =
        DispatchSystem::instance ? DispatchSystem::instance->GetDispatchInfo(myChapter) : nullptr;
    if (slot && focusText)
        focusText->SetText(platform::Format(
            LocalizationTermConstants::GetLocalized("DISPATCH_FOCUS_FORMAT"),
            WeaknessTriangle::kElementNames.Name(slot->focusType),
            WeaknessTriangle::kElementNames.Name(WeaknessTriangle::GetElementWeakness(slot->focusType))));
    if (rewardsText)
        rewardsText->SetText(
            platform::Format(LocalizationTermConstants::GetLocalized("DISPATCH_REWARDS_FORMAT"),
                             DispatchSystem::focusCap, DispatchSystem::focusOrb, DispatchSystem::focusPet));
    // The klonder and dispatch buttons need both a free slot and a chosen klonder. A chapter
    // without a slot counts as not free.
    const bool free = slot && !slot->currentDispatch;
    SetActive(characterButtonObject, free && mySelectedCharacter);
    SetActive(dispatchButton, free && mySelectedCharacter);
    if (chanceText)
        chanceText->SetText(
            mySelectedCharacter
                ? platform::Format("{0:0}%", DispatchSystem::GetSuccessRate(myChapter, mySelectedCharacter))
                : "");
}

void DispatchMenu::SetSelectedCharacter(CharacterSelectData* characterSelectData) {
    mySelectedCharacter = characterSelectData;
    // With null the button keeps its old data, but Refresh hides it.
    if (characterButton && characterSelectData) characterButton->SetData(characterSelectData);
    Refresh();
}

void DispatchMenu::ChangeSelectedCharacter() {
    const DispatchInfo* slot =
        DispatchSystem::instance ? DispatchSystem::instance->GetDispatchInfo(myChapter) : nullptr;
    // A slot with a mission cannot change its klonder, so the picker opens only for a free one.
    if (slot && !slot->currentDispatch && DispatchCharacterMenu::instance)
        DispatchCharacterMenu::instance->Show(myDispatchAreaDisplay.get());
}

// If either check refuses, the panel stays open with the selection kept.
void DispatchMenu::Dispatch() {
    DispatchSystem* system = DispatchSystem::instance.get();
    if (!system || !system->CanStartDispatch(mySelectedCharacter, true)) return;
    if (!system->StartDispatch(myChapter, mySelectedCharacter)) return;
    // Tells the display about the new mission before the list returns, which clears its done flag
    // from an earlier mission.
    if (myDispatchAreaDisplay) myDispatchAreaDisplay->UpdateDispatchInfo();
    BackToDispatchButtonMenu();
}

void DispatchMenu::BackToDispatchButtonMenu() {
    Close();
    if (DispatchButtonMenu::instance) {
        SetActive(DispatchButtonMenu::instance->panel, true);
        // The rows may have changed while the list was hidden, so they are filled again.
        DispatchButtonMenu::instance->UpdateEntries();
    }
}

void DispatchMenu::Close() {
    SetActive(panel, false);
    // The picker only serves this panel and would otherwise stay open without it.
    if (DispatchCharacterMenu::instance) DispatchCharacterMenu::instance->Close();
}

// --- The picker ---

void DispatchCharacterMenu::Awake() {
    instance.Claim(this);
    // Hands the picker two callbacks: one supplies a klonder's success rate for the selected area,
    // the other receives the choice. Both go through the static instance and capture nothing, so
    // they do not depend on this object staying alive.
    DispatchPicker::Set(
        [](const CharacterSelectData& klonder, float& percent) {
            ChapterInfo* chapter = GetSelectedChapterInfo();
            // Without a selected area there is no chapter to rate against; false tells the caller
            // that percent was not set.
            if (!chapter) return false;
            percent = DispatchSystem::GetSuccessRate(chapter, &klonder);
            return true;
        },
        [](CharacterSelectData* klonder) {
            if (instance) instance->OnCharacterSelect(klonder);
        });
}

void DispatchCharacterMenu::OnDestroy() {
    instance.Release(this);
}

void DispatchCharacterMenu::UpdateAvailableCharacters() {
    availableCharacters = CharacterManager::instance
                              ? CharacterManager::instance->GetCharacterListForDispatch()
                              : std::vector<CharacterSelectData*>{};
}

void DispatchCharacterMenu::Show(DispatchAreaDisplay* display) {
    // Set before the buttons update, so that a rate asked for meanwhile is worked out for this
    // area's chapter.
    selectedArea = display;
    UpdateAvailableCharacters();
    SetActive(panel, true);
    if (gridListMenu) gridListMenu->UpdateCharacterButtons();
}

void DispatchCharacterMenu::Close() {
    SetActive(panel, false);
}

void DispatchCharacterMenu::OnCharacterSelect(CharacterSelectData* characterSelect) {
    // Availability can change while the picker is open, so the choice is checked against a fresh
    // list.
    UpdateAvailableCharacters();
    // One klonder must always stay behind: with two available one may go, with one or none the
    // choice is refused.
    if (availableCharacters.size() <= 1) {
        Notif::Show("Cannot send last klonder", kToastSeconds);
        return;
    }
    // A klonder who is not available is ignored without a message, and the picker stays open.
    if (std::find(availableCharacters.begin(), availableCharacters.end(), characterSelect) ==
        availableCharacters.end())
        return;
    if (DispatchMenu::instance) DispatchMenu::instance->SetSelectedCharacter(characterSelect);
    Close();
}

// Null until the picker has been opened for an area, and again if that area's display is gone.
ChapterInfo* DispatchCharacterMenu::GetSelectedChapterInfo() {
    if (!instance || !instance->selectedArea) return nullptr;
    return instance->selectedArea->myChapter;
}

// --- The speed-up panel ---

void DispatchSpeedUpMenu::Awake() {
    instance.Claim(this);
}

void DispatchSpeedUpMenu::OnDestroy() {
    instance.Release(this);
}

void DispatchSpeedUpMenu::Show(DispatchAreaDisplay* display) {
    selectedArea = display;
    engine::Log::Info("Selected area is " + (display ? display->gameObject()->name() : std::string()));
    const DispatchInfo* slot = display ? display->dispatchInfo() : nullptr;
    // With no mission there is nothing to speed up, so the panel does not open.
    if (!slot || !slot->currentDispatch) return;
    // The price follows from the end date and is worked out once at opening; it does not count
    // down while the panel is shown.
    if (gemSpeedUpCostText)
        gemSpeedUpCostText->SetText(
            std::to_string(DispatchSystem::GetGemSpeedUpCost(slot->currentDispatch->endDate)));
    SetActive(panel, true);
}

void DispatchSpeedUpMenu::WatchAdClick() {
    // The flag is what sets this apart from InstantClick, which passes true. The panel closes
    // without waiting, and an end that moves later is picked up by the display's own Update.
    if (selectedArea && DispatchSystem::instance)
        DispatchSystem::instance->SpeedUpDispatch(selectedArea->dispatchInfo(), false);
    Close();
}

void DispatchSpeedUpMenu::InstantClick() {
    // Unlike the ad button, this one leaves the panel open when no area is set.
    if (!selectedArea) {
        engine::Log::Info("Null area");
        return;
    }
    if (DispatchSystem::instance)
        DispatchSystem::instance->SpeedUpDispatch(selectedArea->dispatchInfo(), true);
    Close();
}

void DispatchSpeedUpMenu::Close() {
    // Refreshes the display here, so both ways of speeding up show their effect at once.
    if (selectedArea) selectedArea->UpdateDispatchInfo();
    SetActive(panel, false);
}

// --- The failed-mission panel ---

void DispatchFailedMenu::Awake() {
    instance.Claim(this);
}

void DispatchFailedMenu::OnDestroy() {
    instance.Release(this);
}

void DispatchFailedMenu::Show(DispatchAreaDisplay* display) {
    selectedArea = display;
    if (retreiveCostText)
        retreiveCostText->SetText(std::to_string(static_cast<int>(DispatchSystem::gemRetreiveCost)));
    // Opens for whatever display is given; the caller, CollectRewards, has already checked that
    // the mission is done and failed.
    SetActive(panel, true);
}

void DispatchFailedMenu::CollectAll() {
    if (!selectedArea || !DispatchSystem::instance) return;
    // Short of gems the toast shows and the panel stays.
    if (!DispatchSystem::instance->CollectAllForGems(selectedArea->myChapter)) return;
    // The gem settle goes straight to DispatchSystem and bypasses the display's own CollectAll, so
    // the refresh has to be made here.
    selectedArea->UpdateDispatchInfo();
    Close();
}

void DispatchFailedMenu::CollectHalf() {
    if (!selectedArea || !DispatchSystem::instance) return;
    // The callback may run after this panel has closed or been opened for another area, so it
    // keeps its own reference to the display. That reference is tested inside, as the display may
    // be gone by then.
    engine::Ref<DispatchAreaDisplay> area = selectedArea;
    DispatchSystem::instance->WatchToCollectHalf(area->myChapter, [area] {
        if (area) area->UpdateDispatchInfo();
    });
    // Closes at once and does not wait for the callback.
    Close();
}

void DispatchFailedMenu::DiscardRewards() {
    // The display refreshes itself when the discard is accepted, so nothing more than closing is
    // needed here.
    if (selectedArea) selectedArea->Discard();
    Close();
}

void DispatchFailedMenu::Close() {
    SetActive(panel, false);
}

// --- The header ---

void DispatchScreen::OnEnable() {
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::DISPATCH, true, Screen::NONE);
    // From the mission panel, back leads to the chapter list, whereas the list's own back leads to
    // the hub menu.
    back_.Join(
        [] {
            if (DispatchMenu::instance) DispatchMenu::instance->BackToDispatchButtonMenu();
        },
        this);
}

void DispatchScreen::OnDisable() {
    // Must pass the same key as Join, or the binding would outlive the screen.
    back_.Leave(this);
}
