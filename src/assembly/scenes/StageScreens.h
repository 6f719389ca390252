#pragma once

namespace engine {
class Transform;
}
class StageScreenMenu;

namespace Scenes {

// The hub's stage selection under `parent`: the story and event chapter lists (hidden until the
// play panel shows one), the chapter panels they open with their stage tiles, the difficulty
// menu a tile opens, the level-gap warning and the chapter unlock ceremony's panel.
StageScreenMenu* BuildStageScreen(engine::Transform* parent);

}  // namespace Scenes
