#pragma once

namespace engine {
class Transform;
}

namespace Scenes {

// The quest screen's achievement list under `root` (hidden until its tab opens it), and the tab
// on the daily quests' panel `dailyQuestPanel` that leads to it: one recycled row per visible
// achievement with its description, progress, reward and its claim or action button.
void BuildAchievementScreen(engine::Transform* root, engine::Transform* dailyQuestPanel);

}  // namespace Scenes
