#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "tutorial/Conditions.h"
#include "tutorial/TutorialEvent.h"

namespace engine {
class DataRegistry;
class Transform;
}  // namespace engine
class TutorialArrowPointer;

namespace Tutorial {

// A scene's tutorial as design data: its steps, the activators that try them, the dialogues it
// plays with the steps they fire, and the spotlight anchors. Each block is a record of section
// "tutorial" of a file under data/tutorial/, its id the scene's name (the tutorial stage's in
// tutorial_stage.json, the hub's in hub.json):
//
//   { "tutorial": [ { "id": "Tutorial Stage",
//       "steps": [ { "id": "roll unlock", "type": "moveUnlock", "move": "DODGE_ROLL",
//                    "conditions": [ { "variable": "TUTORIAL_STAGE", "type": "EQUAL", "value": "0" } ] } ],
//       "activators": [ { "id": "area 2", "kind": "start", "area": [1, 2], "onEnable": ["roll unlock"] } ],
//       "dialogues": [ { "dialogue": "tutorial_roll", "onStart": [..], "onEnd": [..], "onSkip": [..] } ],
//       "sceneStartDialogues": [ { "dialogue": "tutorial_welcome", "conditions": [..] } ],
//       "stageEndDialogues": [ .. ],
//       "anchors": [ { "id": "play", "kind": "named", "target": "Bar Play Button", "delay": 0.5,
//                      "clearEvents": false, "arrow": true, "onClick": ["..."] } ] } ] }
//
// Step types and their fields:
//   variableChange  changes: [ { variable, value, change OVERRIDE|ADDITIVE, save } ]
//   controller      control (bool), player (bool, true), allEnemies (bool)
//   moveUnlock      move (a move name), unlock (bool, true)
//   readyBurst; inventorySave; autolootFeatureUnlock; dailyQuestFeatureUnlock; autolootItemUnlock
//   showBurstButton show; eventSystem control; stageTimer pause
//   showDialogue    dialogue, delay;  hideDialogue delay
//   group / rewardClaim / burstListener / canCapUp  steps: [ids]
//   vitalListener   player (bool), min, max, steps
//   timeControl     mode SET_TIME_SCALE|START_SCALE_DELTA|STOP_SCALE_DELTA, value
//   inventoryChange item, count, exchangeWith, exchangeCount, temporary
//   preference      key, int | float | string
//   spotlight       anchor, show (bool, true: make the copy after the anchor's delay; false: remove it)
//   call            call (SetTutorialQuests, FreePetLevelUp: the shown pet's level-up, unpaid)
//   bossSplash      boss (the fighter record of the scene's boss), steps: run when the splash ends
// An activator's kind: start (onStart, onEnable, and onEnter / onExit for the objects tagged
// `tags`, "Player" by default; on the stage's area [section, area] from 1, or the tutorial's own
// object), click (steps), attack (attack BASIC|JUMP|DASH|CHARGE, steps), or
// stageComplete (steps).
struct TutorialScriptData {
    static constexpr const char* kType = "tutorialScript";

    enum class StepType {
        VARIABLE_CHANGE,
        CONTROLLER,
        MOVE_UNLOCK,
        READY_BURST,
        INVENTORY_SAVE,
        AUTOLOOT_FEATURE,
        DAILY_QUEST_FEATURE,
        AUTOLOOT_ITEMS,
        SHOW_BURST_BUTTON,
        EVENT_SYSTEM,
        STAGE_TIMER,
        SHOW_DIALOGUE,
        HIDE_DIALOGUE,
        GROUP,
        REWARD_CLAIM,
        BURST_LISTENER,
        VITAL_LISTENER,
        TIME_CONTROL,
        INVENTORY_CHANGE,
        PREFERENCE,
        SPOTLIGHT,
        CALL,
        BOSS_SPLASH,
        CAN_CAP_UP,
    };
    struct Step {
        std::string id;
        StepType type = StepType::GROUP;
        std::vector<Condition> conditions;
        std::vector<DifficultyConditionState::DifficultyCondition> difficultyConditions;
        std::vector<VariableChange> changes;
        bool flag = true;  // control, unlock, show, pause, player
        bool allEnemies = false;
        std::string name;  // move, dialogue, anchor, preference key, call, time mode
        std::vector<std::string> steps;
        float delay = 0.0f, value = 0.0f, min = 0.5f, max = 0.5f;
        int item = -1, count = 0, exchangeWith = -1, exchangeCount = 0, intValue = 0;
        bool temporary = false;
        int preferenceType = 1;  // SetPreferenceEvent::PreferenceType
        std::string stringValue;
    };
    enum class ActivatorKind { START, CLICK, ATTACK, STAGE_COMPLETE };
    struct ActivatorRecord {
        std::string id;
        ActivatorKind kind = ActivatorKind::START;
        int section = 0, area = 0;  // from 1; 0: the tutorial's own object
        int attack = 0;             // OnAttackEventActivator::AttackType
        std::vector<std::string> onStart, onEnable, steps;
        std::vector<std::string> onEnter, onExit;  // on one of `tags` entering, leaving the area
        std::vector<std::string> tags{"Player"};
    };
    struct DialogueUse {
        std::string dialogue;
        std::vector<std::string> onStart, onEnd, onSkip;
    };
    struct ConditionalDialogueRecord {
        std::string dialogue;
        std::vector<Condition> conditions;
    };
    enum class AnchorKind { NAMED, QUICK_LOOT, PLAY };
    struct AnchorRecord {
        std::string id;
        AnchorKind kind = AnchorKind::NAMED;
        std::string target;
        float delay = 0.0f;
        bool clearEvents = false, arrow = true, isFree = false;
        std::vector<std::string> onClick;
    };

    std::string id;  // the scene's name
    std::vector<Step> steps;
    std::vector<ActivatorRecord> activators;
    std::vector<DialogueUse> dialogues;
    std::vector<ConditionalDialogueRecord> sceneStartDialogues, stageEndDialogues;
    std::vector<AnchorRecord> anchors;

    static void Register(engine::DataRegistry& registry);
    static const TutorialScriptData* Find(const std::string& sceneName);
};

// What the scene gives the tutorial: where spotlight copies go and the arrow that points at them.
struct TutorialSceneHooks {
    engine::Ref<engine::Transform> spotlightParent;
    engine::Ref<TutorialArrowPointer> arrow;
};

// A boss splash's boss in the scene: the enemy whose object is named after the fighter record,
// alone or followed by the stage's number ("robot_chief 6"), so "robot_chief_tutorial 6" is not
// "robot_chief"'s.
bool IsBuiltFrom(const std::string& objectName, const std::string& fighter);

// Builds the scene's tutorial from its block (nothing without one); returns whether it did.
bool BuildTutorial(const std::string& sceneName, const TutorialSceneHooks& hooks);

}  // namespace Tutorial
