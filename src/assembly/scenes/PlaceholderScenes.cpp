#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "stage/BattleScreenUI.h"
#include "stage/Stage.h"

namespace Scenes {

void BuildPlaceholder(const std::string& name, PlaceholderKind kind) {
    // A stage and its three screens share the screen: each name on its own line.
    float line = 0;
    engine::Color background{0, 0, 0, 0};
    switch (kind) {
        case PlaceholderKind::Stage:
            background = {0.3f, 0.2f, 0.15f, 1};
            break;
        case PlaceholderKind::BattleScreen:
            line = 1;
            break;
        case PlaceholderKind::VictoryScreen:
            line = 2;
            break;
        case PlaceholderKind::GameOverScreen:
            line = 3;
            break;
    }
    engine::Canvas* canvas = SceneUi::MakeCanvas(name, kind == PlaceholderKind::Stage ? 0 : 10);
    engine::Transform* root = canvas->transform();
    if (background.a > 0) SceneUi::AddImage(SceneUi::MakeStretched("Background", root), background, false);
    SceneUi::AddLabel(SceneUi::MakeRect("Scene Name", root, {0.5f, 0.75f}, {0, -120 * line}, {1000, 100}),
                      name, 60);

    if (kind == PlaceholderKind::BattleScreen) canvas->gameObject()->AddComponent<BattleScreenUI>();
    if (kind == PlaceholderKind::Stage) engine::GameObject::Create("Stage")->AddComponent<Stage>();
}

}  // namespace Scenes
