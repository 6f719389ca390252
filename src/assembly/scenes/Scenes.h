#pragma once
#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/util/Math.h"

namespace engine {
class Button;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine
class SceneData;
class SettingsScreen;

// The game's scenes and their build indices. Each builder creates one scene's objects from the
// design data in SceneData::Main().
namespace Scenes {

constexpr const char* CONTAINER_SCENE_NAME = "Loader Container";  // stays loaded while the rest unload
constexpr const char* CLEAN_SCENE_NAME = "Clean Scene";           // the wipe's empty stop-over
constexpr const char* TITLE_MUSIC_CLIP = "bgm_title";

constexpr int INITIALIZATION_INDEX = 0;
constexpr int TITLE_SCREEN_INDEX = 1;
constexpr int OVER_WORLD_INDEX = 2;
constexpr int BATTLE_SCREEN_INDEX = 3;
constexpr int VICTORY_SCREEN_INDEX = 4;
constexpr int GAME_OVER_SCREEN_INDEX = 5;
constexpr int REWARD_SCREEN_INDEX = 6;
constexpr int CLEAN_SCENE_INDEX = 7;
constexpr int CONTAINER_SCENE_INDEX = 8;
constexpr int FIRST_STAGE_SCENE_INDEX = 9;  // the stage scenes of data/stages.json follow in order

// One of the game's own scenes above, which no stage record may name.
bool IsFixedSceneName(std::string_view name);

// Registers every scene above and one scene per stage scene name in `data`, each built from its
// stage scene record (data/stages/). False, with an error line naming the stage record and field,
// when a stage record names a scene without a record: the game must not start on it.
bool RegisterAll(const SceneData& data);

// "Initialization": the persistent managers (scene loader with the event system, game manager,
// loading overlay, toast, inventory, settings) and the Initializer that runs the boot.
void BuildInitialization(engine::Scene scene);
// The advert manager with the SDK's initialiser on its kept object (a later copy goes at once).
void BuildAdverts();
// "Title Screen": the title canvas with its intro animation, version text, continue and login
// panels, and its music.
void BuildTitleScreen(engine::Scene scene);
// "Reward Screen": the reward menu the inventory prepares at boot.
void BuildRewardScreen(engine::Scene scene);
// The quick-loot preview's template, which UIManager hands out.
constexpr const char* REWARD_PREVIEW_TEMPLATE = "Reward Preview Screen";
void RegisterRewardPreview();
// "Battle Screen": the battle HUD (stage name, difficulty, clock, progress nodes), the skill
// buttons' slots and element templates, and the burst flash.
void BuildBattleScreen(engine::Scene scene);
// "Victory Screen": the victory menu (hidden until the stage shows it): the header, the portrait,
// the stars and their bars, the reward slots, the gold, the continue and the gold-doubling buttons.
void BuildVictoryScreen(engine::Scene scene);
// "Game Over Screen": the game-over menu's revive offer and game-over panel, both hidden.
void BuildGameOverScreen(engine::Scene scene);
// "Clean Scene" and the loader's container: nothing.
void BuildEmpty(engine::Scene scene);

// "Over World": the hub shell (the map, the bottom bar with its counters and dots, the header, the
// play panel with its four modes, the settings panel, the rating prompt and the scene-change
// blocker) around the stage screens of BuildHubMenus.
void BuildHub(engine::Scene scene);
// The scene's tutorial, when the design data gives it one: its dialogue box, the spotlight
// overlay its anchors need, and its steps (tutorial/TutorialScript.h).
void BuildSceneTutorial(const std::string& sceneName);

// "Stage Screen": the older stage selection flow on its own, for trying (--scene "Stage Screen"):
// the stage map, the stage-information screen and the team picker. It starts no stage.
void BuildStageSelect(engine::Scene scene);

// A button with a localised (or, `captionIsTerm` false, fixed) caption and the button sounds.
engine::Button* AddButton(engine::Transform* parent, const std::string& name, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const std::string& caption,
                          bool captionIsTerm);

// The settings panel under `canvasRoot`, hidden until shown: on the title it closes itself (its
// close button, or the back key); in the hub the header's back button leads back to the play panel.
enum class SettingsPanelKind { Title, Hub };
SettingsScreen* BuildSettingsPanel(engine::Transform* canvasRoot, SettingsPanelKind kind);
// The title's settings button in its top right corner, and the panel it opens.
void BuildTitleSettings(engine::Transform* canvasRoot);
// The hub's stage screens on `playPanel` (the play panel's list panel) of the hub's canvas.
void BuildHubMenus(engine::Canvas* canvas, engine::RectTransform* playPanel);
// The premium shop under the hub's canvas root: its model, the purchase adapter and its screen.
void BuildPremiumShop(engine::Transform* root);
// The draw opening scene of the hub, on its own canvas.
void BuildGachaOpening();
// The token shop's model in the hub scene.
void BuildTokenShop(engine::Transform* root);

}  // namespace Scenes
