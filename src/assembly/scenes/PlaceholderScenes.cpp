/*
 * Builds a bare scene: a canvas with a plain brown backdrop and the scene's name as a large label,
 * plus an object that carries the Stage component.
 */
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "stage/Stage.h"

namespace Scenes {

void BuildPlaceholder(const std::string& name, PlaceholderKind) {
    engine::Canvas* canvas = SceneUi::MakeCanvas(name, 0);
    engine::Transform* root = canvas->transform();
    SceneUi::AddImage(SceneUi::MakeStretched("Background", root), {0.3f, 0.2f, 0.15f, 1}, false);
    SceneUi::AddLabel(SceneUi::MakeRect("Scene Name", root, {0.5f, 0.75f}, {0, 0}, {1000, 100}), name, 60);
    // Created on its own, not under the canvas.
    engine::GameObject::Create("Stage")->AddComponent<Stage>();
}

}  // namespace Scenes
