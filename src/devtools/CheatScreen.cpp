/*
 * Both panels share Fold, which flips a panel and gives its toggle the opposite state; the toggle
 * handlers only show or hide the panel's button.
 */
#include "devtools/CheatScreen.h"

#include "engine/core/GameObject.h"

void CheatScreen::Fold(engine::GameObject* panel, engine::GameObject* toggle) {
    if (!panel) return;
    // Read before the flip: the toggle takes the old state, so it appears exactly when the panel
    // disappears.
    const bool showing = panel->activeSelf();
    panel->SetActive(!showing);
    if (toggle) toggle->SetActive(showing);
}

void CheatScreen::OnIngameCheatButtonClick() {
    Fold(ingameScrollview.get(), ingameToggle.get());
}

void CheatScreen::OnIngameHideToggle(bool isOn) {
    if (ingameButton) ingameButton->SetActive(isOn);
}

void CheatScreen::MainMenuCheatButtonClick() {
    Fold(mainMenuScrollview.get(), mainMenuToggle.get());
}

void CheatScreen::OnMainMenuHideToggle(bool isOn) {
    if (mainMenuButton) mainMenuButton->SetActive(isOn);
}
