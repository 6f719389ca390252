/*
 * Runs the menu where a stage's difficulty is chosen and played. Show fills it from a StageInfo,
 * preselects the hardest open difficulty and reveals the panel. A tap on an unlocked difficulty
 * button changes the selection and redraws all three rows; a tap on a locked HARD explains what is
 * still to be cleared. The play button reads the menu's selection and klonder, refuses with a
 * toast if that klonder can't go, and otherwise passes the request to StageScreenMenu.
 */
#include "hub/StageDifficultyMenu.h"

#include <string>

#include "core/rules/WeaknessTriangle.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterButton.h"
#include "hub/CharacterManager.h"
#include "hub/StageButton.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "platform/TextFormat.h"
#include "progression/DispatchSystem.h"
#include "ui/overlays/Notif.h"
#include "ui/widgets/LocalizedText.h"

namespace {

constexpr float kToastSeconds = 1.0f;
constexpr int kEasy = static_cast<int>(StageInfo::Difficulty::EASY);
constexpr int kMedium = static_cast<int>(StageInfo::Difficulty::MEDIUM);
constexpr int kHard = static_cast<int>(StageInfo::Difficulty::HARD);

void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void SetColor(engine::Text* text, engine::Color color) {
    if (text) text->SetColor(color);
}
void SetSprite(StageScreen::StageDifficultyButton* button, const engine::Sprite* sprite) {
    if (button && button->image) button->image->SetSprite(sprite);
}

}  // namespace

namespace StageScreen {

void StageDifficultyButton::SetStars(int count) {
    // Star i is shown when i < count, so a count of 2 lights stars 0 and 1 and a count of 0 hides
    // them all.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < count);
}

void StageDifficultyButton::OnClick() {
    if (unlocked) {
        if (stageDifficultyMenu) stageDifficultyMenu->SetSelectedDifficultyButton(difficulty);
        return;
    }
    // Only HARD has a lock to explain; MEDIUM is never open.
    if (difficulty != kHard) return;
    // HARD needs two clears, the gate stage's EASY and this stage's own EASY, and the toast names
    // the gate for as long as the gate is uncleared, even if both are missing.
    const StageInfo* gate =
        ChapterManager::instance ? ChapterManager::instance->hardModeRequiredStage : nullptr;
    if (gate && gate->easyLevel.completed) {
        // The gate is cleared, so what is missing is this stage's own EASY.
        Notif::Show(
            LocalizationTermConstants::GetLocalized(LocalizationTermConstants::HARD_MODE_NOTIF_FORMAT2),
            kToastSeconds);
        return;
    }
    // A gate in chapter 2, stage 5 reads "2-5".
    const std::string gateName =
        gate ? platform::Format("{0}-{1}", gate->chapterNumber, gate->stageNumber) : "?";
    Notif::Show(platform::Format(LocalizationTermConstants::GetLocalized(
                                     LocalizationTermConstants::HARD_MODE_NOTIF_FORMAT),
                                 gateName),
                kToastSeconds);
}

void StageDifficultyMenu::OnEnable() {
    // The callback captures this, so OnDisable has to drop it. The stage is null until the first
    // Show, and then there is nothing to rewrite. Stars and highlights hold no words and are left
    // alone.
    LocalizedText::ListenForLanguage(this, [this] {
        if (!stage) return;
        SetDifficultyLevels(*stage);
        SetCharacterButton();
    });
}

void StageDifficultyMenu::OnDisable() {
    LocalizedText::StopListening(this);
}

void StageDifficultyMenu::Show(StageInfo* selectedStage, ChapterInfo* /*selectedChapter*/) {
    if (!selectedStage) {
        engine::Log::Error("StageDifficultyMenu.Show: no stage");
        return;
    }
    if (recommendedTypeImage)
        recommendedTypeImage->SetSprite(WeaknessTriangle::GetIcon(selectedStage->recommendedType));
    // This sets the stage that the language callback reads. The panel is switched on last, after
    // every part has been filled for the new stage.
    SetSelectedStageButton(selectedStage);
    SetDifficultyLevels(*selectedStage);
    SetDifficultyButtons(*selectedStage);
    SetButtonsStar(*selectedStage);
    SetCharacterButton();
    if (panel) panel->SetActive(true);
}

void StageDifficultyMenu::SetSelectedStageButton(StageInfo* stageInfo) {
    stage = stageInfo;
    if (stageButton) {
        stageButton->stageInfo = stageInfo;
        stageButton->InitializeDisplay();
    }
}

void StageDifficultyMenu::SetDifficultyLevels(const StageInfo& selectedStage) {
    const auto levelText = [](const StageLevelInfo& record) {
        return platform::Format("LV {0}", record.level);
    };
    SetText(easyLevelText.get(), levelText(selectedStage.easyLevel));
    // No rule ever plays MEDIUM: it shows its lock, not the level of a record nobody plays.
    SetText(mediumLevelText.get(),
            LocalizationTermConstants::GetLocalized(LocalizationTermConstants::LOCKED));
    SetText(hardLevelText.get(), levelText(selectedStage.hardLevel));
}

void StageDifficultyMenu::SetDifficultyButtons(const StageInfo& selectedStage) {
    // An earlier choice is not kept: each Show starts again from the hardest open difficulty,
    // which is HARD or EASY. The highlight is redrawn here because it depends on both values.
    lastAvailableDifficulty = selectedDifficulty = selectedStage.GetLastAvailableDifficulty();
    SetHighlightTarget();
}

void StageDifficultyMenu::SetButtonsStar(const StageInfo& stageInfo) {
    if (easyButton) easyButton->SetStars(stageInfo.easyLevel.completionData.CountStar());
    if (hardButton) hardButton->SetStars(stageInfo.hardLevel.completionData.CountStar());
}

void StageDifficultyMenu::SetCharacterButton() {
    CharacterManager* roster = CharacterManager::instance.get();
    // Without a roster the klonder becomes null, and PlayButton then answers a tap with its toast
    // instead of a play.
    ShowCharacter(roster ? roster->GetCharacter(roster->GetGlobalCharacterLoadOut()) : nullptr);
}

void StageDifficultyMenu::ShowCharacter(CharacterSelectData* klonder) {
    // The field and the tile change together, so the klonder that PlayButton checks is the one on
    // display.
    character = klonder;
    if (characterButton) characterButton->SetData(klonder);
}

void StageDifficultyMenu::SetHighlightTarget() {
    const int s = selectedDifficulty;
    const int a = lastAvailableDifficulty;
    if (easyButton) easyButton->unlocked = true;
    // Relies on the numbering of StageInfo::Difficulty: HARD has to be above 1 and EASY must not
    // be.
    if (hardButton) hardButton->unlocked = a > 1;
    // MEDIUM is never unlocked, so it can never be chosen.
    if (mediumButton && mediumButton->button) mediumButton->button->SetInteractable(false);
    const struct {
        StageDifficultyButton* button;
        engine::Text* label;
        engine::Text* level;
    } rows[] = {{easyButton.get(), easyLabelText.get(), easyLevelText.get()},
                {mediumButton.get(), mediumLabelText.get(), mediumLevelText.get()},
                {hardButton.get(), hardLabelText.get(), hardLevelText.get()}};
    for (const auto& row : rows) {
        // A row without its button is skipped whole, so its label and level texts keep their
        // colours too.
        if (!row.button) continue;
        const bool open = row.button->unlocked;
        // A locked row never counts as selected, even when its difficulty equals the selection.
        // The match uses the button's own difficulty field, not its place in the table. With EASY
        // chosen and HARD open, EASY is drawn selected, HARD unselected and MEDIUM disabled.
        const bool selected = open && row.button->difficulty == s;
        SetSprite(row.button, !open      ? disabledDifficultyImage
                              : selected ? selectedDifficultyImage
                                         : unselectedDifficultyImage);
        if (row.button->image)
            row.button->image->SetColor(!open      ? disabledDifficultyTint
                                        : selected ? selectedDifficultyTint
                                                   : unselectedDifficultyTint);
        const engine::Color color = !open      ? disabledTextColor
                                    : selected ? selectedTextColor
                                               : defaultTextColor;
        SetColor(row.label, color);
        SetColor(row.level, color);
    }
}

void StageDifficultyMenu::SetSelectedDifficultyButton(int difficulty) {
    // Takes the value as given; the lock is tested beforehand, in StageDifficultyButton::OnClick.
    selectedDifficulty = difficulty;
    SetHighlightTarget();
}

void StageDifficultyMenu::Play() {
    if (StageScreenMenu::instance) StageScreenMenu::instance->Play(selectedDifficulty, false);
}

}  // namespace StageScreen

void PlayButton::SetDisplay() {
    const bool energyOn = GlobalSettings::energyOn();
    if (energyDisplay) energyDisplay->SetActive(energyOn);
    if (ticketDisplay) ticketDisplay->SetActive(!energyOn);
}

void PlayButton::OnClick() {
    Request(false);
}

void PlayButton::OnClickFree() {
    Request(true);
}

void PlayButton::Request(bool free) {
    // A missing menu is treated like a missing klonder, so past the check below menu is known to
    // be set and can be dereferenced at the end.
    const CharacterSelectData* klonder = menu ? menu->character : nullptr;
    if (!klonder) {
        Notif::Show("Please select a character.", kToastSeconds);
        return;
    }
    const int rosterIndex =
        CharacterManager::instance ? CharacterManager::instance->GetCharacterIndex(klonder) : -1;
    // Dispatches are looked up by roster position, not by pointer, hence the index. A klonder out
    // on a dispatch can't play, and the request ends here.
    if (DispatchSystem::GetCharacterDispatchInfo(rosterIndex)) {
        Notif::Show(
            LocalizationTermConstants::GetLocalized(LocalizationTermConstants::CANNOT_USE_CHAR_ON_QUEST),
            kToastSeconds);
        return;
    }
    if (StageScreenMenu::instance) StageScreenMenu::instance->Play(menu->selectedDifficulty, free);
}
