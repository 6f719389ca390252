#pragma once

namespace engine {
class Transform;
}

namespace Scenes {

// The dispatch screens of the hub: the list of every story chapter's mission display on
// `storyPanel` (the play menu's dispatch mode shows it), and over `root` the mission panel, the
// klonder picker (the roster grid's DISPATCH tiles) and the speed-up and failed-mission panels.
void BuildDispatchScreens(engine::Transform* root, engine::Transform* storyPanel);

}  // namespace Scenes
