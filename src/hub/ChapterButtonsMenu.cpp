/*
 * Shows chapters as a scrolling list whose tiles are reused. The menu keeps the full chapter list,
 * and Bind gives each tile the chapter at its position plus the scroll view's top index, both on a
 * fill and on every shift. A tile draws whatever chapter it holds, and on a press either passes
 * itself to the stage screen or explains what is missing. Fades set isAnimating, and back presses
 * are ignored until the fade ends.
 */
#include "hub/ChapterButtonsMenu.h"

#include <algorithm>

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/MainMenuHeader.h"
#include "hub/PlayMenu.h"
#include "hub/StageScreenMenu.h"
#include "platform/TextFormat.h"
#include "ui/overlays/Fade.h"
#include "ui/screens/Back.h"
#include "ui/widgets/LocalizedText.h"
#include "ui/widgets/RecyclingScrollView.h"

namespace StageScreen {

void ChapterButton::OnEnable() {
    // Set again on every enable, because the tile does not listen for language changes while it is
    // off.
    SetChapterName();
    LocalizedText::ListenForLanguage(this, [this] { SetChapterName(); });
}

void ChapterButton::OnDisable() {
    LocalizedText::StopListening(this);
}

void ChapterButton::Start() {
    if (notifObject) notifObject->SetActive(false);
}

void ChapterButton::SetChapterName() {
    if (chapterInfo && chapterName) chapterName->SetText(chapterInfo->GetLocalChapterName());
}

void ChapterButton::InitializeDisplay() {
    // A reused tile could still show the message of the chapter it held before.
    if (notifObject) notifObject->SetActive(false);
    if (!chapterInfo) return;
    SetChapterName();
    if (chapterBG && !chapterInfo->bgImage.empty())
        chapterBG->SetSprite(engine::SpriteRegistry::Find(chapterInfo->bgImage));
    if (chapterInfo->unlocked) {
        // The casts avoid integer division, which would give 0 for a partly filled chapter: 7 of
        // 21 stars fills a third. A chapter with no stars to earn gives 0 instead of dividing by
        // zero.
        const float fill = chapterInfo->maxStars > 0 ? static_cast<float>(chapterInfo->currentStars) /
                                                           static_cast<float>(chapterInfo->maxStars)
                                                     : 0.0f;
        if (chapterStarFillImage) chapterStarFillImage->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
        if (chapterStarsInfo)
            chapterStarsInfo->SetText(
                platform::Format("{0}/{1}", chapterInfo->currentStars, chapterInfo->maxStars));
    } else {
        // Cleared because a reused tile may still carry the count of an unlocked chapter.
        if (chapterStarsInfo) chapterStarsInfo->SetText("");
        if (unlockStars) unlockStars->SetText(std::to_string(chapterInfo->requiredStarsFromPrevStage));
    }
    if (lockedObject) lockedObject->SetActive(!chapterInfo->unlocked);
}

void ChapterButton::OnClick() {
    if (!chapterInfo) return;
    if (chapterInfo->unlocked) {
        if (StageScreenMenu::instance) StageScreenMenu::instance->SelectChapterButton(this);
        return;
    }
    const ChapterManager* manager = ChapterManager::instance.get();
    std::string message;
    if (manager && manager->GetStoryStars() >= chapterInfo->requiredStarsFromPrevStage) {
        // The stars are there: the chapter before is what is missing.
        const int before = chapterInfo->chapterNumber - 2;
        // Chapter numbers start at 1 and the list at 0, so the previous chapter is at
        // chapterNumber - 2: chapter 3 gives index 1, which holds chapter 2. Chapter 1 gives -1
        // and so no previous chapter, which leaves the name blank.
        const ChapterInfo* previous = before >= 0 && before < static_cast<int>(manager->storyChapters.size())
                                          ? manager->storyChapters[before]
                                          : nullptr;
        message = platform::Format("Finish {0} to unlock.", previous ? previous->GetLocalChapterName() : "");
    } else {
        message = platform::Format(
            LocalizationTermConstants::GetLocalized(LocalizationTermConstants::REQUIRED_STAR_FORMAT),
            chapterInfo->requiredStarsFromPrevStage);
    }
    if (notifText) notifText->SetText(message);
    if (notifObject) notifObject->SetActive(true);
}

// Passes over a chapter that is already unlocked, so repeated calls do not unlock it again.
void ChapterButton::CheckUnlock() {
    if (chapterInfo && !chapterInfo->unlocked && chapterInfo->IsAvailableForUnlock() &&
        StageScreenMenu::instance)
        StageScreenMenu::instance->UnlockChapter(chapterInfo);
}

void ChapterButtonsMenu::Awake() {
    FollowShifts();
}

// Once, whichever comes first: the wake, or a fill while the list is still switched off.
void ChapterButtonsMenu::FollowShifts() {
    // The flag is set only once a scroll view is there, so a call that comes too early can be made
    // up for later. A second listener would bind every tile twice per shift.
    if (followingShifts_ || !recyclingScrollView) return;
    followingShifts_ = true;
    recyclingScrollView->OnItemShift.AddListener([this] { UpdateEntries(); });
}

void ChapterButtonsMenu::OnEnable() {
    FadeIn();
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(headerTerm, true, OverworldMenu::OverworldScreen::AREAS);
    // Kept so that OnDisable leaves the same button that was joined here.
    joined_ = Back::instance;
    if (joined_) joined_->OnClick.Add([this] { OnBack(); }, this);
}

void ChapterButtonsMenu::OnDisable() {
    if (joined_) joined_->OnClick.RemoveTag(this);
    joined_ = nullptr;
    // A disable can cut a fade short. Without this reset OnBack could stay blocked and the list
    // could come back half transparent.
    isAnimating = false;
    if (canvasGroup) canvasGroup->SetAlpha(1);
}

void ChapterButtonsMenu::OnBack() {
    if (isAnimating) return;
    engine::Log::Info("From story to Menu panels");
    PlayMenu::BackToMenu();
}

void ChapterButtonsMenu::FadeIn() {
    if (!fade || !canvasGroup) return;
    isAnimating = true;
    // A handler left from FadeOut would switch the menu off when this fade-in ends. The call
    // removes every listener on the fade, not just this menu's.
    fade->OnComplete.RemoveAllListeners();
    fade->OnComplete.AddListener([this] { OnFadeEnd(true); });
    fade->FadeInCanvasGroup(canvasGroup.get(), FADE_IN_SECONDS);
}

void ChapterButtonsMenu::FadeOut() {
    // With nothing to fade with, or nothing on screen, the menu is switched off at once instead of
    // waiting for a fade to end.
    if (!fade || !canvasGroup || !gameObject()->activeInHierarchy()) {
        gameObject()->SetActive(false);
        return;
    }
    isAnimating = true;
    fade->OnComplete.RemoveAllListeners();
    fade->OnComplete.AddListener([this] { OnFadeEnd(false); });
    fade->FadeOutCanvasGroup(canvasGroup.get(), FADE_OUT_SECONDS);
}

void ChapterButtonsMenu::OnFadeEnd(bool visible) {
    isAnimating = false;
    if (!visible) gameObject()->SetActive(false);
}

void ChapterButtonsMenu::InitializeDisplay(const std::vector<ChapterInfo*>& chapterList) {
    // Stored as a copy, and before the scroll view is touched, because every later shift makes
    // Bind read it again.
    chapters = chapterList;
    FollowShifts();
    if (recyclingScrollView) recyclingScrollView->SetDataCount(static_cast<int>(chapters.size()), true);
    chapterButtons.clear();
    SetChapterButtons();
}

void ChapterButtonsMenu::SetChapterButtons() {
    for (ChapterButton* tile : Tiles()) {
        tile->gameObject()->SetActive(true);
        chapterButtons.push_back(tile);
    }
    Bind();
}

void ChapterButtonsMenu::UpdateEntries() {
    engine::Log::Info("Updating entries");
    Bind();
}

// Collected afresh at each call, in the scroll view's order. Items without a ChapterButton are
// left out and do not count as a position.
std::vector<ChapterButton*> ChapterButtonsMenu::Tiles() const {
    std::vector<ChapterButton*> out;
    if (!recyclingScrollView) return out;
    for (const auto& item : recyclingScrollView->scrollItems)
        if (item)
            if (auto* tile = item->gameObject()->GetComponent<ChapterButton>()) out.push_back(tile);
    return out;
}

int ChapterButtonsMenu::TopDataIndex() const {
    return recyclingScrollView ? recyclingScrollView->topDataIndex : 0;
}

void ChapterButtonsMenu::Bind() {
    const std::vector<ChapterButton*> tiles = Tiles();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // With top index 3 the first tile shows chapters[3]. Tiles past the end of the list get
        // null, and their InitializeDisplay then only hides the message.
        const std::size_t index = i + static_cast<std::size_t>(TopDataIndex());
        ChapterButton* tile = tiles[i];
        tile->chapterInfo = index < chapters.size() ? chapters[index] : nullptr;
        if (!tileNamePrefix.empty() && tile->chapterInfo)
            tile->gameObject()->SetName(tileNamePrefix + std::to_string(tile->chapterInfo->chapterNumber));
        tile->InitializeDisplay();
    }
}

// Takes a position in `chapters`, not a chapter number. With top index 4 and five tiles, 6 gives
// the tile at position 2, while 3 and 9 fall outside and give null. The tile is sure to hold that
// chapter only until the next shift.
ChapterButton* ChapterButtonsMenu::GetChapterButton(int chapterIndex) const {
    const std::vector<ChapterButton*> tiles = Tiles();
    const int position = chapterIndex - TopDataIndex();
    if (position < 0 || position >= static_cast<int>(tiles.size())) return nullptr;
    return tiles[position];
}

// Hands on only the first chapter that is ready, in list order; any others wait for a later call.
void ChapterButtonsMenu::CheckStageUnlock() const {
    for (ChapterInfo* chapter : chapters)
        if (chapter && !chapter->unlocked && chapter->IsAvailableForUnlock()) {
            if (StageScreenMenu::instance) StageScreenMenu::instance->UnlockChapter(chapter);
            return;
        }
}

}  // namespace StageScreen
