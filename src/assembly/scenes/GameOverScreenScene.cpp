/*
 * Builds the canvas for the end of a stage run: a revive offer and a game-over panel, both driven
 * by one GameOverMenu on the canvas. The builder stores the widgets in the menu's fields and ties
 * the buttons to its methods. It writes no countdown, cost or count itself, so those labels start
 * empty and the menu has to fill them.
 */
#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "stage/GameOverMenu.h"
#include "ui/screens/BackButtonHandler.h"

namespace Scenes {

namespace {

const engine::Color kShade{0.05f, 0.02f, 0.04f, 0.85f};
const engine::Color kTitleColor{0.95f, 0.35f, 0.3f, 1.0f};

// A button of `menu` that calls `action` while the menu lives.
engine::Button* AddMenuButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                              const std::string& caption, GameOverMenu* menu,
                              void (GameOverMenu::*action)()) {
    // The {0, 0} offset puts the button right on its anchor, so the anchor alone places it and the
    // rows keep their share of the screen height.
    engine::Button* button = AddButton(parent, name, anchor, {0, 0}, {560, 150}, caption, false);
    engine::Ref<GameOverMenu> target = menu;
    // Both captures are copies, because the parameters are gone by the time a tap comes.
    button->onClick.AddListener([target, action] {
        if (target) (target.get()->*action)();
    });
    return button;
}

// A revive button: its caption and, beside it, the text that the menu writes; returns that text.
engine::Text* AddReviveButton(engine::Transform* panel, const std::string& name, float anchorY,
                              const std::string& caption, GameOverMenu* menu,
                              void (GameOverMenu::*action)()) {
    // The button's own caption stays empty, as two separate labels stand in for it. Around the
    // button's centre the caption spans -230 to 70 and the value 50 to 250, within the 560 wide
    // button.
    engine::Button* button = AddMenuButton(panel, name + " Button", {0.5f, anchorY}, "", menu, action);
    auto* rect = static_cast<engine::RectTransform*>(button->transform());
    SceneUi::MakeLabel(name + " Caption", rect, {0.5f, 0.5f}, {-80, 0}, {300, 120}, caption, 52);
    return SceneUi::MakeLabel(name + " Text", rect, {0.5f, 0.5f}, {150, 0}, {200, 120}, "", 56);
}

}  // namespace

void BuildGameOverScreen(engine::Scene) {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Game Over Screen", 20);
    auto* menu = canvas->gameObject()->AddComponent<GameOverMenu>();

    engine::RectTransform* revive = SceneUi::MakeStretched("Revive Panel", canvas->transform());
    SceneUi::AddImage(revive, kShade, true);
    SceneUi::MakeLabel("Revive Title", revive, {0.5f, 0.75f}, {0, 0}, {1000, 140}, "REVIVE?", 100,
                       kTitleColor);
    menu->countdownTimerText =
        SceneUi::MakeLabel("Countdown Timer Text", revive, {0.5f, 0.6f}, {0, 0}, {400, 220}, "", 180);
    // What comes back is the value label, not the button, since the menu has to rewrite that text.
    menu->reviveGemCostText =
        AddReviveButton(revive, "Revive Gems", 0.42f, "GEMS", menu, &GameOverMenu::ReviveGems);
    menu->reviveCountText =
        AddReviveButton(revive, "Revive Ad", 0.32f, "ADVERT", menu, &GameOverMenu::ReviveWatchAd);
    menu->revivePanel = revive->gameObject();
    revive->gameObject()->SetActive(false);

    engine::RectTransform* over = SceneUi::MakeStretched("Game Over Panel", canvas->transform());
    SceneUi::AddImage(over, kShade, true);
    SceneUi::MakeLabel("Game Over Title", over, {0.5f, 0.72f}, {0, 0}, {1000, 160}, "GAME OVER", 110,
                       kTitleColor);
    menu->textEndlessKillCount =
        SceneUi::MakeLabel("Endless Kill Count Text", over, {0.5f, 0.6f}, {0, 0}, {600, 100}, "", 60);
    // Off by default, so the kill line shows only if something switches it on for the run.
    menu->textEndlessKillCount->gameObject()->SetActive(false);
    menu->refundButton =
        AddMenuButton(over, "Refund Button", {0.5f, 0.45f}, "+2 ENERGY", menu, &GameOverMenu::ShowAdWatch)
            ->gameObject();
    // Home and Retry share one anchor, so just one of them may be active at a time, or they would
    // cover each other. Home is the default, and whoever shows Retry must hide Home.
    menu->homeButton =
        AddMenuButton(over, "Home Button", {0.5f, 0.35f}, "HOME", menu, &GameOverMenu::Home)->gameObject();
    menu->retryButton =
        AddMenuButton(over, "Retry Button", {0.5f, 0.35f}, "RETRY", menu, &GameOverMenu::Retry)->gameObject();
    // The back key on the game-over panel goes the way out it shows: Home, or Retry in the
    // tutorial stage. The revive offer takes none: its countdown decides, and no key spends gems.
    for (engine::GameObject* way : {menu->homeButton.get(), menu->retryButton.get()})
        way->AddComponent<BackButtonHandler>();
    menu->retryButton->SetActive(false);
    menu->gameOverPanel = over->gameObject();
}

}  // namespace Scenes
