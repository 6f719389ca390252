/*
 * Switches the hub between two states: header shown with the bottom bar hidden, or the reverse.
 * Title work goes to the HeaderController, which calls back into SetButtonInteractive when its
 * transition ends. Without a controller the two root objects are still switched.
 */
#include "hub/MainMenuHeader.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "hub/HeaderController.h"
#include "menus/SettingsScreen.h"

engine::NewestInstance<MainMenuHeader> MainMenuHeader::instance;

// Before any screen's start may title it.
void MainMenuHeader::Awake() {
    instance.Claim(this);
    if (navigationHeaderRoot) navigationHeaderRoot->SetActive(false);
    if (menu) menu->SetActive(true);
}

void MainMenuHeader::ShowHeader(const std::string& headerTerm, bool hasBack,
                                OverworldMenu::OverworldScreen toScreen) {
    if (headerController) {
        headerController->SetCurrentScreen(headerTerm, hasBack, toScreen);
        headerController->Show();
    }
    if (navigationHeaderRoot) navigationHeaderRoot->SetActive(true);
    if (menu) menu->SetActive(false);
}

void MainMenuHeader::HideHeader() {
    if (headerController) {
        headerController->Hide();
        // Clearing drops the terms, so the next ShowHeader starts with no leaving title.
        headerController->Clear();
    }
    if (navigationHeaderRoot) navigationHeaderRoot->SetActive(false);
    if (menu) menu->SetActive(true);
}

void MainMenuHeader::BackToStages() {
    ShowHeader("STAGES", true, OverworldMenu::OverworldScreen::STAGES);
}

void MainMenuHeader::SetButtonInteractive() {
    if (backButton) backButton->SetInteractable(true);
    if (settingButton) settingButton->SetInteractable(true);
}

void MainMenuHeader::ShowSettings() {
    if (SettingsScreen::instance) SettingsScreen::instance->ShowMenu();
}

OverworldMenu::OverworldScreen MainMenuHeader::currentScreen() const {
    // Hiding the header does not reset this value: it stays at the last titled screen, so ask
    // IsShown as well to know whether it is on display.
    return headerController ? headerController->currentScreen : OverworldMenu::OverworldScreen::NONE;
}

bool MainMenuHeader::IsShown() const {
    // Looks at the root's own flag, not at whether its parents are active.
    return navigationHeaderRoot && navigationHeaderRoot->activeSelf();
}
