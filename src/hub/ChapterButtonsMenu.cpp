#include "hub/ChapterButtonsMenu.h"

#include <algorithm>

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/MainMenuHeader.h"
#include "hub/PlayMenu.h"
#include "hub/StageScreenMenu.h"
#include "platform/TextFormat.h"
#include "ui/screens/Back.h"

namespace StageScreen {

void ChapterButton::Start() {
    if (notifObject) notifObject->SetActive(false);
}

void ChapterButton::SetChapterName() {
    if (chapterInfo && chapterName) chapterName->SetText(chapterInfo->GetLocalChapterName());
}

void ChapterButton::InitializeDisplay() {
    if (notifObject) notifObject->SetActive(false);
    if (!chapterInfo) return;
    SetChapterName();
    if (chapterBG && !chapterInfo->bgImage.empty())
        chapterBG->SetSprite(engine::SpriteRegistry::Find(chapterInfo->bgImage));
    if (chapterInfo->unlocked) {
        const float fill = chapterInfo->maxStars > 0 ? static_cast<float>(chapterInfo->currentStars) /
                                                           static_cast<float>(chapterInfo->maxStars)
                                                     : 0.0f;
        if (chapterStarFillImage) chapterStarFillImage->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
        if (chapterStarsInfo)
            chapterStarsInfo->SetText(
                platform::Format("{0}/{1}", chapterInfo->currentStars, chapterInfo->maxStars));
    } else {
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

void ChapterButton::CheckUnlock() {
    if (chapterInfo && !chapterInfo->unlocked && chapterInfo->IsAvailableForUnlock() &&
        StageScreenMenu::instance)
        StageScreenMenu::instance->UnlockChapter(chapterInfo);
}

void ChapterButtonsMenu::OnEnable() {
    if (MainMenuHeader::instance)
        MainMenuHeader::instance->ShowHeader(headerTerm, true, OverworldMenu::OverworldScreen::AREAS);
    joined_ = Back::instance;
    if (joined_) joined_->OnClick.Add([this] { OnBack(); }, this);
}

void ChapterButtonsMenu::OnDisable() {
    if (joined_) joined_->OnClick.RemoveTag(this);
    joined_ = nullptr;
}

void ChapterButtonsMenu::OnBack() {
    if (isAnimating) return;
    engine::Log::Info("From story to Menu panels");
    PlayMenu::BackToMenu();
}

void ChapterButtonsMenu::InitializeDisplay(const std::vector<ChapterInfo*>& chapterList) {
    chapters = chapterList;
    topDataIndex = 0;
    chapterButtons.clear();
    SetChapterButtons();
}

void ChapterButtonsMenu::SetChapterButtons() {
    for (auto& tile : tiles)
        if (tile) {
            tile->gameObject()->SetActive(true);
            chapterButtons.push_back(tile.get());
        }
    Bind();
}

void ChapterButtonsMenu::UpdateEntries() {
    engine::Log::Info("Updating entries");
    Bind();
}

void ChapterButtonsMenu::Bind() {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        const std::size_t index = i + static_cast<std::size_t>(topDataIndex);
        tiles[i]->chapterInfo = index < chapters.size() ? chapters[index] : nullptr;
        tiles[i]->InitializeDisplay();
    }
}

ChapterButton* ChapterButtonsMenu::GetChapterButton(int chapterIndex) const {
    const int position = chapterIndex - topDataIndex;
    if (position < 0 || position >= static_cast<int>(tiles.size())) return nullptr;
    return tiles[position].get();
}

void ChapterButtonsMenu::CheckStageUnlock() const {
    for (ChapterInfo* chapter : chapters)
        if (chapter && !chapter->unlocked && chapter->IsAvailableForUnlock()) {
            if (StageScreenMenu::instance) StageScreenMenu::instance->UnlockChapter(chapter);
            return;
        }
}

}  // namespace StageScreen
