/*
 * Shows one klonder figure at a time and steps through the roster in a ring. Init must run first,
 * because GetCharacter gives nothing for a slot outside `playerPackages`, which Init sizes. A step
 * hides the old figure, moves `currentIndex` and shows the new one, building it on demand, then
 * refreshes arrows and texts. The roster itself stays with CharacterManager and is read again when
 * needed.
 */
#include "hub/CharacterSelectionMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "player/Player.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerPackage.h"
#include "stage/FighterBuilder.h"

namespace CharacterScreen {

int CharacterSelectionMenu::RosterSize() const {
    return CharacterManager::instance ? static_cast<int>(CharacterManager::instance->characters.size()) : 0;
}

int CharacterSelectionMenu::Wrap(int index) const {
    const int n = RosterSize();
    // C++ keeps the sign in a remainder, hence the second step: with 5 klonders, -1 gives -1, then
    // 4, while 7 gives 2. The test of n avoids dividing by zero.
    return n > 0 ? ((index % n) + n) % n : 0;
}

CharacterSelectData* CharacterSelectionMenu::GetCharacterData(int index) const {
    if (RosterSize() == 0) return nullptr;
    return CharacterManager::instance->characters[static_cast<std::size_t>(Wrap(index))];
}

void CharacterSelectionMenu::Init() {
    const auto n = static_cast<std::size_t>(RosterSize());
    if (playerPackages.size() != n) {
        // The objects are destroyed before the references are cleared, since afterwards this list
        // could no longer reach them.
        for (const auto& figure : playerPackages)
            if (figure) engine::Object::Destroy(figure->gameObject());
        playerPackages.assign(n, {});
    }
    ShowCurrent();
}

PlayerPackage* CharacterSelectionMenu::GetCharacter(int index) {
    CharacterSelectData* data = GetCharacterData(index);
    const auto slot = static_cast<std::size_t>(Wrap(index));
    if (!data || slot >= playerPackages.size()) return nullptr;
    // A reference into the vector, so the figure built below is kept for the next call.
    engine::Ref<PlayerPackage>& figure = playerPackages[slot];
    if (!figure && data->package) {
        figure = FighterBuilder::BuildKlonderTemplate(*data->package);
        if (figure) {
            figure->transform()->SetParent(transform(), false);
            // A figure to look at: nothing the player touches moves it.
            if (figure->player)
                if (PlayerController* controller = figure->player->GetController()) {
                    controller->dashEnabled = false;
                    controller->moveEnabled = false;
                    controller->jumpEnabled = false;
                    controller->chargeEnabled = false;
                    controller->dashAttackEnabled = false;
                }
        }
    }
    return figure.get();
}

PlayerPackage* CharacterSelectionMenu::GetCurrentCharacter() {
    return GetCharacter(currentIndex);
}

void CharacterSelectionMenu::ShowCurrent() {
    if (PlayerPackage* figure = GetCurrentCharacter()) {
        // A figure shown earlier was switched off by HideCurrent, so it is switched on again.
        figure->gameObject()->SetActive(true);
        if (targetPosition) figure->transform()->SetPosition(targetPosition->position());
    }
    UpdateButtons();
    UpdateTexts();
}

void CharacterSelectionMenu::HideCurrent() {
    // Looks in the slot directly, since GetCharacter could build a figure just to hide it.
    const auto slot = static_cast<std::size_t>(Wrap(currentIndex));
    if (slot < playerPackages.size() && playerPackages[slot])
        playerPackages[slot]->gameObject()->SetActive(false);
}

void CharacterSelectionMenu::NextCharacter() {
    if (RosterSize() == 0) return;
    // Has to come before the index changes, as HideCurrent reads it. From the last of 5, index 4
    // becomes 5 and wraps to 0.
    HideCurrent();
    currentIndex = Wrap(currentIndex + 1);
    ShowCurrent();
}

void CharacterSelectionMenu::PreviousCharacter() {
    if (RosterSize() == 0) return;
    HideCurrent();
    currentIndex = Wrap(currentIndex - 1);
    ShowCurrent();
}

void CharacterSelectionMenu::UpdateButtons() {
    // With the option off, the arrows keep whatever state they had.
    if (!disableLockedCharacters) return;
    const CharacterSelectData* next = GetCharacterData(currentIndex + 1);
    const CharacterSelectData* previous = GetCharacterData(currentIndex - 1);
    if (buttonNext) buttonNext->SetInteractable(next && next->data.unlocked);
    if (buttonPrevious) buttonPrevious->SetInteractable(previous && previous->data.unlocked);
}

void CharacterSelectionMenu::UpdateTexts() {
    const CharacterSelectData* data = GetCharacterData(currentIndex);
    if (!data) return;
    if (textName) textName->SetText(data->data.characterName);
    if (textLevel)
        textLevel->SetText("Level " + std::to_string(data->data.currentLevel) + "/" +
                           std::to_string(data->data.currentLevelCap));
}

}  // namespace CharacterScreen
