#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Scenes {

// The hub's daily-quest screen under `root` (hidden until the quests button opens it): the
// countdown to the next reset, the four quest rows that slide in, and the screen's badge.
// `questButton` is the quests button's unlocked look, shown while daily quests are unlocked.
void BuildDailyQuestScreen(engine::Transform* root, engine::GameObject* questButton);

}  // namespace Scenes
