#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// The cheat list's two collapsible panels, one for the running stage and one for the hub and
// the save. A panel's button folds it away and shows its toggle; the toggle, while on, keeps the
// button shown. Developer builds only.
class CheatScreen : public engine::Component {
public:
    engine::Ref<engine::GameObject> ingameScrollview;
    engine::Ref<engine::GameObject> ingameButton;
    engine::Ref<engine::GameObject> ingameToggle;
    engine::Ref<engine::GameObject> mainMenuScrollview;
    engine::Ref<engine::GameObject> mainMenuButton;
    engine::Ref<engine::GameObject> mainMenuToggle;

    void OnIngameCheatButtonClick();
    void OnIngameHideToggle(bool isOn);
    void MainMenuCheatButtonClick();
    void OnMainMenuHideToggle(bool isOn);

    KLONDERS_METHODS(CheatScreen, engine::Component,
                     {"OnIngameCheatButtonClick", &CheatScreen::OnIngameCheatButtonClick},
                     {"MainMenuCheatButtonClick", &CheatScreen::MainMenuCheatButtonClick})

private:
    static void Fold(engine::GameObject* panel, engine::GameObject* toggle);
};
