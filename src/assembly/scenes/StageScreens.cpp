#include <string>

#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "stage/VictoryMenu.h"

namespace Scenes {

void BuildVictoryScreen(engine::Scene) {
    engine::Canvas* canvas = SceneUi::MakeCanvas("Victory Screen", 20);
    auto* menu = canvas->gameObject()->AddComponent<VictoryMenu>();
    engine::RectTransform* panel = SceneUi::MakeStretched("Victory Panel", canvas->transform());
    SceneUi::AddImage(panel, {0.05f, 0.08f, 0.12f, 0.85f}, true);
    SceneUi::AddLabel(SceneUi::MakeRect("Victory Title", panel, {0.5f, 0.75f}, {0, 0}, {1000, 160}),
                      "VICTORY", 110, {1.0f, 0.85f, 0.3f, 1.0f});
    menu->rewardsText = SceneUi::AddLabel(
        SceneUi::MakeRect("Victory Rewards", panel, {0.5f, 0.55f}, {0, 0}, {1000, 400}), "", 60);
    engine::Ref<VictoryMenu> victory = menu;
    AddButton(panel, "Continue Button", {0.5f, 0.3f}, {0, 0}, {520, 150}, "CONTINUE", false)
        ->onClick.AddListener([victory] {
            if (victory) victory->Continue();
        });
    menu->panel = panel->gameObject();
    panel->gameObject()->SetActive(false);
}

}  // namespace Scenes
