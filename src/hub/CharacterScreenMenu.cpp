/*
 * Switches between the klonder grid and the profile, and opens and closes the separate quick
 * picker. The static calls act on the newest screen and do nothing without one, which lets
 * PanelsManager drive the menu through plain callbacks. Opening the grid refreshes its tiles
 * first, and opening a profile fills it before its panel appears.
 */
#include "hub/CharacterScreenMenu.h"

#include "engine/core/GameObject.h"
#include "hub/CharacterGridListMenu.h"
#include "hub/CharacterProfile.h"
#include "hub/OverworldMenu.h"
#include "hub/PlayMenu.h"
#include "ui/screens/PanelsManager.h"

engine::NewestInstance<CharacterScreenMenu> CharacterScreenMenu::instance;
engine::NewestInstance<CharacterQuickSelectMenu> CharacterQuickSelectMenu::instance;

void CharacterScreenMenu::Awake() {
    instance.Claim(this);
    // The callbacks capture nothing and look the instance up when called, so they act on whichever
    // screen is newest then.
    PanelsManager::RegisterMenu(PanelsManager::Menu::CHARACTER_SCREEN, this,
                                {[] { ShowMenu(); }, [] { CloseMenu(); }, [] { return IsShown(); }});
}

void CharacterScreenMenu::OnDestroy() {
    PanelsManager::UnregisterMenu(PanelsManager::Menu::CHARACTER_SCREEN, this);
    instance.Release(this);
}

void CharacterScreenMenu::ShowMenu() {
    CharacterScreenMenu* menu = instance.get();
    if (!menu) return;
    if (menu->gridListMenu) menu->gridListMenu->UpdateCharacterButtons();
    // The profile goes off before the grid comes on, so the two are not active together.
    if (menu->profilePanel) menu->profilePanel->SetActive(false);
    if (menu->gridListPanel) menu->gridListPanel->SetActive(true);
}

void CharacterScreenMenu::CloseMenu() {
    CharacterScreenMenu* menu = instance.get();
    if (!menu) return;
    if (menu->gridListPanel) menu->gridListPanel->SetActive(false);
    if (menu->profilePanel) menu->profilePanel->SetActive(false);
}

bool CharacterScreenMenu::IsShown() {
    CharacterScreenMenu* menu = instance.get();
    if (!menu) return false;
    // Either panel counts as shown, so the screen still reports itself open while a profile is
    // displayed.
    return (menu->gridListPanel && menu->gridListPanel->activeSelf()) ||
           (menu->profilePanel && menu->profilePanel->activeSelf());
}

void CharacterScreenMenu::ShowProfile(CharacterSelectData* data) {
    // Filled while still hidden, so the panel does not open on the previous klonder.
    if (characterProfile) characterProfile->ShowCharacterProfile(data);
    if (gridListPanel) gridListPanel->SetActive(false);
    if (profilePanel) profilePanel->SetActive(true);
}

void CharacterScreenMenu::BackToKlondersScreen() {
    ShowMenu();
}

void CharacterScreenMenu::BackToPlayPanel() {
    // Hides no klonder panel itself; the grid's back step switches its own object off before
    // calling this.
    PlayMenu::Show();
    if (OverworldMenu::instance)
        OverworldMenu::instance->SelectButton(OverworldMenu::OverworldScreen::PLAY_PANEL);
}

// Resumable, and nothing starts it: the grid panel plays its own entrance.
engine::Routine CharacterScreenMenu::IEAnimateEntrance() {
    // This statement is what makes the function a coroutine; an empty body would return no
    // Routine.
    co_return;
}

void CharacterQuickSelectMenu::Awake() {
    instance.Claim(this);
}

void CharacterQuickSelectMenu::OnDestroy() {
    instance.Release(this);
}

void CharacterQuickSelectMenu::Show() {
    if (panel) panel->SetActive(true);
    if (gridListMenu) gridListMenu->UpdateCharacterButtons();
}

void CharacterQuickSelectMenu::Close() {
    if (panel) panel->SetActive(false);
}
