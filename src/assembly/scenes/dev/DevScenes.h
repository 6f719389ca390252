#pragma once
#include <string>

#include "engine/core/MethodArg.h"
#include "engine/core/Scene.h"
#include "engine/util/Math.h"

namespace engine {
class Button;
class Component;
class RectTransform;
class Text;
class Transform;
}  // namespace engine
class CheatMenu;

// The developer scenes and the cheat overlay: compiled into developer builds only.
namespace DevScenes {

constexpr const char* CHEATS_CANVAS = "Cheats";
constexpr const char* CHEATS_SCENE_NAME = "Cheats";
constexpr const char* NOTIFICATION_TESTER_SCENE_NAME = "NotificationTester";
constexpr const char* PLUGIN_TESTER_SCENE_NAME = "PluginTester";
constexpr const char* DIRECTORY_DEBUGGER_SCENE_NAME = "DirectoryDebugger";
constexpr const char* JSON_TESTER_SCENE_NAME = "JsonTester";
constexpr const char* LOCALIZATION_KEY_TEST_SCENE_NAME = "LocalizationKeyTest";
constexpr const char* TEXT_OVERFLOW_TEST_SCENE_NAME = "TextOverflowTest";
constexpr const char* FORMULATOR_SCENE_NAME = "Formulator";
constexpr const char* ADS_TESTER_SCENE_NAME = "AdsTester";
constexpr const char* REWARD_CHECK_SCENE_NAME = "RewardCheck";

// Every developer scene's name, in registration order. No stage may take one, in any build.
constexpr const char* kSceneNames[] = {REWARD_CHECK_SCENE_NAME,
                                       ADS_TESTER_SCENE_NAME,
                                       CHEATS_SCENE_NAME,
                                       NOTIFICATION_TESTER_SCENE_NAME,
                                       PLUGIN_TESTER_SCENE_NAME,
                                       DIRECTORY_DEBUGGER_SCENE_NAME,
                                       JSON_TESTER_SCENE_NAME,
                                       LOCALIZATION_KEY_TEST_SCENE_NAME,
                                       TEXT_OVERFLOW_TEST_SCENE_NAME,
                                       FORMULATOR_SCENE_NAME};

// Registers every developer scene from `firstIndex` on, in the order above.
void RegisterAll(int firstIndex);

// The "Cheats" overlay, kept across scene loads once made: a show button, and the cheat list
// with its in-game and main-menu panels; the chords of data/devtools/cheats.json. Nothing (and
// nullptr) when one is already up.
CheatMenu* BuildCheatOverlay();

// A tester's screen (with an event system when the scene was opened alone): a canvas named
// `canvasName` with a panel titled `title`; the tester's components go on the panel's object.
engine::RectTransform* MakeTesterPanel(const std::string& canvasName, const std::string& title);
// A button on the panel at height `anchorY` (0 bottom, 1 top) that calls `method` on `target`.
engine::Button* AddTesterButton(engine::Transform* panel, const std::string& name, float anchorY,
                                engine::Component* target, const char* method,
                                engine::MethodArg argument = {});
// For a scene opened without the boot: an event system and an inventory of the design data's
// items, each unless one is there.
void MakeStandaloneBasics();
// The panel's text under its buttons, where a tester writes what it did.
engine::Text* AddTesterLog(engine::Transform* panel, float anchorY, float height);

// "AdsTester": shows test adverts and lists their outcomes.
void BuildAdsTester(engine::Scene scene);
// "RewardCheck": a check of the reward screen: an inventory that is granted a few items, shown on
// the reward screen until it is confirmed.
void BuildRewardCheck(engine::Scene scene);

}  // namespace DevScenes
