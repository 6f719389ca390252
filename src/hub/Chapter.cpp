/*
 * Runs an opened chapter's panel from its entrance to its fold. Start takes the chapter from the
 * stage screen and delays the opening; the opening sequence then bounces the panel and drops the
 * border, while a separate timer shows the stage list. Closing moves the border back and hands
 * control to the stage screen. While either sequence runs isAnimating_ keeps a back press from
 * folding the panel, but an open difficulty menu still takes the press.
 */
#include "hub/Chapter.h"

#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "hub/ChapterButtonsMenu.h"
#include "hub/DropOpenTweens.h"
#include "hub/MainMenuHeader.h"
#include "hub/StageButtonAnimation.h"
#include "hub/StageButtonsMenu.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageScreenMenu.h"
#include "ui/screens/Back.h"

namespace StageScreen {

namespace {

// With the default contentsDelay of 0.8 the stage list appears about 0.2 + 0.8 = 1.0 second after
// Start.
constexpr float kOpenDelaySeconds = 0.2f;
constexpr float kBorderOpenSeconds = 0.2f;
constexpr float kBorderCloseSeconds = 0.3f;

}  // namespace

engine::RectTransform* Chapter::Border() const {
    return chapterBorder ? engine::RectTransform::From(chapterBorder->transform()) : nullptr;
}

void Chapter::Start() {
    StageScreenMenu* screen = StageScreenMenu::instance.get();
    // Read only once, so the screen's selection must be set before this panel starts.
    if (screen) {
        chapterInfo = screen->selectedChapterInfo;
        screen->stageButtonsMenu = stageMenu.get();
    }
    if (chapterButton) {
        chapterButton->chapterInfo = chapterInfo;
        chapterButton->InitializeDisplay();
    }
    JoinBack();
    DisableContents();
    Invoke("OpenChapterBorder", kOpenDelaySeconds);
}

void Chapter::OnEnable() {
    if (MainMenuHeader::instance) {
        if (difficultyMenu)
            MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::DIFFICULTY, true,
                                                 OverworldMenu::OverworldScreen::DIFFICULTIES);
        else
            MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::STAGES, true,
                                                 OverworldMenu::OverworldScreen::STAGES);
    }
    JoinBack();
}

void Chapter::OnDisable() {
    // Leaves through the button it joined, not through Back::instance, which may be another one by
    // now.
    if (joinedBack_) joinedBack_->OnClick.RemoveTag(this);
    joinedBack_ = nullptr;
}

void Chapter::JoinBack() {
    // The header's back button may wake only once the header first shows, after this panel.
    if (joinedBack_ || !Back::instance) return;
    joinedBack_ = Back::instance.get();
    joinedBack_->OnClick.Add([this] { OnBack(); }, this, LifeToken());
}

void Chapter::OpenChapterBorder() {
    sequence_.Kill();
    isAnimating_ = true;
    auto* self = engine::RectTransform::From(transform());
    // Without a destination the panel comes to rest at the height where it stands now.
    const float rest =
        destination ? destination->anchoredPosition().y : (self ? self->anchoredPosition().y : 0);
    sequence_ = engine::Sequence::Create();
    DropOpenTweens::AppendBounce(sequence_, self, rest, maxBump, maxBumpTime, minBump, minBumpTime);
    DropOpenTweens::AppendBorderMove(sequence_, Border(), borderDropDistance, kBorderOpenSeconds);
    sequence_.OnComplete([this] { isAnimating_ = false; }).SetLink(LifeToken());
    Invoke("EnableContents", contentsDelay);
}

void Chapter::CloseChapterBorder() {
    sequence_.Kill();
    // The contents timer runs apart from the sequence, so it can still be pending here; firing
    // later, it would show the list on a folding panel.
    CancelInvoke("EnableContents");
    isAnimating_ = true;
    DisableContents();
    sequence_ = engine::Sequence::Create();
    DropOpenTweens::AppendBorderMove(sequence_, Border(), -borderDropDistance, kBorderCloseSeconds);
    sequence_.AppendCallback([this] { OnCloseBorderComplete(); }).SetLink(LifeToken());
}

void Chapter::OnCloseBorderComplete() {
    isAnimating_ = false;
    StageScreenMenu* screen = StageScreenMenu::instance.get();
    // Asked before BackToStoryPanel, so the answer does not depend on what that call does with
    // chapterMenu. A panel the screen does not hold has to destroy itself.
    const bool screenOwnsIt = screen && screen->chapterMenu.get() == transform();
    if (screen) screen->BackToStoryPanel();
    if (!screenOwnsIt) Destroy(gameObject());
}

void Chapter::EnableContents() {
    if (stageMenu) stageMenu->EnableContents();
}

void Chapter::DisableContents() {
    if (stageMenu) stageMenu->DisableContents();
}

void Chapter::OnBack() {
    engine::Log::Info("From Stages to Story");
    if (difficultyMenu) {
        if (auto* animation = difficultyMenu->gameObject()->GetComponent<StageButtonAnimation>())
            animation->CloseStageButton();
        else if (StageScreenMenu::instance)
            StageScreenMenu::instance->BackToStagesPanel();
        // The difficulty menu uses up the press, so one press does not fold both.
        return;
    }
    if (!isAnimating_) CloseChapterBorder();
}

// Null stands for closed: it shows the border again and lets the next back press fold the panel.
void Chapter::SetDifficultyMenu(StageDifficultyMenu* menu) {
    difficultyMenu = menu;
    // The border frames the stage list, which fades out under the difficulty menu: a lone strip
    // of it would show between the tile and the menu.
    if (chapterBorder) chapterBorder->gameObject()->SetActive(!menu);
}

}  // namespace StageScreen
