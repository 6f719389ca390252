/*
 * Paints a klonder tile and answers its clicks, with `buttonType` steering both. SetData is the
 * one painting path, and UpdateDisplay runs it again for the stored klonder. The away panel also
 * serves as state: SetData switches it and IsAway reads it back, so a click is judged by the panel
 * as it stands, not by a new dispatch query. Clicks hand over to other screens through their
 * `instance`, and a screen that is absent is skipped.
 */
#include "hub/CharacterButton.h"

#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterScreenMenu.h"
#include "hub/CharacterSelectData.h"
#include "hub/DispatchPicker.h"
#include "hub/MainMenuHeader.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageScreenMenu.h"
#include "platform/TextFormat.h"
#include "progression/DispatchSystem.h"

namespace {

// Gives -1 without a manager, a value OnClickStageScreen refuses before it saves.
int RosterIndex(const CharacterSelectData* klonder) {
    return CharacterManager::instance ? CharacterManager::instance->GetCharacterIndex(klonder) : -1;
}

}  // namespace

engine::Color CharacterButton::SuccessRateColor(float percent) {
    if (percent < 50) return kLowRateColor;
    if (percent < 70) return kMidRateColor;
    return kHighRateColor;
}

void CharacterButton::SetData(CharacterSelectData* data) {
    // Stored before the null test, so a null klonder makes the tile ignore clicks and dot updates,
    // while its pictures and texts stay as they were.
    characterSelectData = data;
    if (!data) return;
    const WeaknessTriangle::Element element = data->Element();
    if (typeImage) typeImage->SetSprite(WeaknessTriangle::GetIcon(element));
    if (borderImage) borderImage->SetSprite(WeaknessTriangle::GetBorder(element));
    if (characterNameText) characterNameText->SetText(data->GetLocalName());
    const bool unlocked = data->data.unlocked;
    if (avatarImage)
        avatarImage->SetSprite(
            engine::SpriteRegistry::Find(unlocked ? data->miniPortrait : data->lockedMiniPortrait));
    if (levelText)
        levelText->SetText(unlocked
                               ? platform::Format("LVL {0}", data->data.currentLevel)
                               : LocalizationTermConstants::GetLocalized(LocalizationTermConstants::LOCKED));
    // The away panel gates the chance as well: a tile without one shows neither.
    if (dispatchPanel) {
        // Both panels are switched off before anything is decided, because a tile is painted many
        // times; otherwise the mission or chance of the klonder shown before could stay visible.
        dispatchPanel->SetActive(false);
        if (successRatePanel) successRatePanel->SetActive(false);
        const bool away = DispatchSystem::GetCharacterDispatchInfo(RosterIndex(data)).has_value();
        if (away && buttonType != CharacterButtonType::FIGHTER_SCREEN) dispatchPanel->SetActive(true);
        float percent = 0;
        // The picker is asked last, and only for an unlocked klonder at home on a DISPATCH tile.
        // When it returns false, `percent` is not used and the chance stays hidden.
        if (unlocked && !away && buttonType == CharacterButtonType::DISPATCH &&
            DispatchPicker::GetSuccessRate(*data, percent)) {
            if (successRatePanel) successRatePanel->SetActive(true);
            if (successRateText) {
                successRateText->SetText(platform::Format("{0:0}%", percent));
                successRateText->SetColor(SuccessRateColor(percent));
            }
        }
    }
    CheckNotif();
}

void CharacterButton::UpdateDisplay() {
    SetData(characterSelectData);
}

void CharacterButton::CheckNotif() {
    if (notif && characterSelectData) notif->SetActive(characterSelectData->HasNotif());
}

// False for a tile without the panel. Roster grid tiles stay clickable for a klonder on a mission
// because SetData leaves their panel off.
bool CharacterButton::IsAway() const {
    return dispatchPanel && dispatchPanel->activeSelf();
}

void CharacterButton::OnClick() {
    if (IsAway() || !characterSelectData) return;
    switch (buttonType) {
        case CharacterButtonType::FIGHTER_SCREEN:
            if (CharacterScreenMenu::instance)
                CharacterScreenMenu::instance->ShowProfile(characterSelectData);
            if (MainMenuHeader::instance)
                MainMenuHeader::instance->ShowHeader(LocalizationTermConstants::PROFILE, true,
                                                     OverworldMenu::OverworldScreen::KLONDERS);
            return;
        case CharacterButtonType::DISPATCH:
            if (characterSelectData->data.unlocked) DispatchPicker::OnCharacterSelect(characterSelectData);
            return;
        case CharacterButtonType::STAGE_SCREEN:
            if (characterSelectData->data.unlocked) OnClickStageScreen();
            return;
    }
}

// Public and callable without OnClick, so it repeats the null and lock tests.
void CharacterButton::OnClickStageScreen() {
    if (!characterSelectData) return;
    if (!characterSelectData->data.unlocked) {
        engine::Log::Info("Character locked!");
        return;
    }
    const int index = RosterIndex(characterSelectData);
    // Checked before the save, because the loadout is stored as a roster position and a negative
    // one names no klonder. Leaving here also keeps the difficulty menu and the picker as they
    // were.
    if (index < 0) return;
    DataManager::SaveGlobalCharacterLoadout(index);
    if (StageScreenMenu::instance && StageScreenMenu::instance->stageDifficultyMenu)
        StageScreenMenu::instance->stageDifficultyMenu->ShowCharacter(characterSelectData);
    CloseQuickSelect();
}

void CharacterButton::OpenQuickSelect() {
    if (CharacterQuickSelectMenu::instance) CharacterQuickSelectMenu::instance->Show();
}

void CharacterButton::CloseQuickSelect() {
    if (CharacterQuickSelectMenu::instance) CharacterQuickSelectMenu::instance->Close();
}
