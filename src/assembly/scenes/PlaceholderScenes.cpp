#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Log.h"
#include "stage/Stage.h"

namespace Scenes {

void BuildPlaceholder(const std::string& name, PlaceholderKind kind) {
    engine::Color background{0, 0, 0, 0};
    switch (kind) {
        case PlaceholderKind::Hub:
            background = {0.15f, 0.3f, 0.2f, 1};
            break;
        case PlaceholderKind::Stage:
            background = {0.3f, 0.2f, 0.15f, 1};
            break;
    }
    engine::Canvas* canvas =
        SceneUi::MakeCanvas(name, kind == PlaceholderKind::Stage || kind == PlaceholderKind::Hub ? 0 : 10);
    engine::Transform* root = canvas->transform();
    if (background.a > 0) SceneUi::AddImage(SceneUi::MakeStretched("Background", root), background, false);
    // The hub's name stands on its play panel, which its screens hide.
    engine::RectTransform* playPanel =
        kind == PlaceholderKind::Hub ? SceneUi::MakeStretched("Play Panel", root) : nullptr;
    SceneUi::AddLabel(SceneUi::MakeRect("Scene Name", playPanel ? playPanel : root, {0.5f, 0.75f},
                                        {0, 0}, {1000, 100}),
                      name, 60);
    if (playPanel) {
        BuildHubMenus(canvas, playPanel);
        AddDeveloperStageButton(playPanel);
    }

    if (kind == PlaceholderKind::Stage) engine::GameObject::Create("Stage")->AddComponent<Stage>();
}

}  // namespace Scenes
