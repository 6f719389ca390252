#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "stage/GameOverMenu.h"

namespace Scenes {

namespace {

const engine::Color kShade{0.05f, 0.02f, 0.04f, 0.85f};
const engine::Color kTitleColor{0.95f, 0.35f, 0.3f, 1.0f};

engine::Text* AddText(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                      engine::Vector2 position, engine::Vector2 size, int fontSize,
                      engine::Color color = engine::Color::white()) {
    return SceneUi::AddLabel(SceneUi::MakeRect(name, parent, anchor, position, size), "", fontSize, color);
}

// A button of `menu` that calls `action` while the menu lives.
engine::Button* AddMenuButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                              const std::string& caption, GameOverMenu* menu,
                              void (GameOverMenu::*action)()) {
    engine::Button* button = AddButton(parent, name, anchor, {0, 0}, {560, 150}, caption, false);
    engine::Ref<GameOverMenu> target = menu;
    button->onClick.AddListener([target, action] {
        if (target) (target.get()->*action)();
    });
    return button;
}

}  // namespace

void BuildGameOverScreen(engine::Scene) {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Game Over Screen", 20);
    auto* menu = canvas->gameObject()->AddComponent<GameOverMenu>();

    engine::RectTransform* revive = SceneUi::MakeStretched("Revive Panel", canvas->transform());
    SceneUi::AddImage(revive, kShade, true);
    SceneUi::AddLabel(SceneUi::MakeRect("Revive Title", revive, {0.5f, 0.75f}, {0, 0}, {1000, 140}),
                      "REVIVE?", 100, kTitleColor);
    menu->countdownTimerText = AddText("Countdown Timer Text", revive, {0.5f, 0.6f}, {0, 0}, {400, 220}, 180);
    engine::Button* gems =
        AddMenuButton(revive, "Revive Gems Button", {0.5f, 0.42f}, "", menu, &GameOverMenu::ReviveGems);
    auto* gemsRect = static_cast<engine::RectTransform*>(gems->transform());
    SceneUi::AddLabel(SceneUi::MakeRect("Revive Gems Caption", gemsRect, {0.5f, 0.5f}, {-80, 0}, {300, 120}),
                      "GEMS", 52);
    menu->reviveGemCostText =
        AddText("Revive Gem Cost Text", gemsRect, {0.5f, 0.5f}, {150, 0}, {200, 120}, 60);
    engine::Button* ad =
        AddMenuButton(revive, "Revive Ad Button", {0.5f, 0.32f}, "", menu, &GameOverMenu::ReviveWatchAd);
    auto* adRect = static_cast<engine::RectTransform*>(ad->transform());
    SceneUi::AddLabel(SceneUi::MakeRect("Revive Ad Caption", adRect, {0.5f, 0.5f}, {-80, 0}, {300, 120}),
                      "ADVERT", 52);
    menu->reviveCountText = AddText("Revive Count Text", adRect, {0.5f, 0.5f}, {150, 0}, {200, 120}, 52);
    menu->revivePanel = revive->gameObject();
    revive->gameObject()->SetActive(false);

    engine::RectTransform* over = SceneUi::MakeStretched("Game Over Panel", canvas->transform());
    SceneUi::AddImage(over, kShade, true);
    SceneUi::AddLabel(SceneUi::MakeRect("Game Over Title", over, {0.5f, 0.72f}, {0, 0}, {1000, 160}),
                      "GAME OVER", 110, kTitleColor);
    menu->textEndlessKillCount =
        AddText("Endless Kill Count Text", over, {0.5f, 0.6f}, {0, 0}, {600, 100}, 60);
    menu->textEndlessKillCount->gameObject()->SetActive(false);
    menu->refundButton =
        AddMenuButton(over, "Refund Button", {0.5f, 0.45f}, "+2 ENERGY", menu, &GameOverMenu::ShowAdWatch)
            ->gameObject();
    menu->homeButton =
        AddMenuButton(over, "Home Button", {0.5f, 0.35f}, "HOME", menu, &GameOverMenu::Home)->gameObject();
    menu->retryButton =
        AddMenuButton(over, "Retry Button", {0.5f, 0.35f}, "RETRY", menu, &GameOverMenu::Retry)->gameObject();
    menu->retryButton->SetActive(false);
    menu->gameOverPanel = over->gameObject();
}

}  // namespace Scenes
