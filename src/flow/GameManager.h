#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class StageInfo;
class CharacterSelectData;

// Holds the stage, the difficulty and the klonders chosen for the next run across the scene
// change into the stage. A persistent manager: the first one created is kept across scenes,
// later copies destroy themselves. The combat and stage code read the fields of `instance`.
class GameManager : public engine::Component {
public:
    static engine::FirstInstance<GameManager> instance;

    StageInfo* selectedStageInfo = nullptr;
    int stageDifficulty = 0;  // StageInfo::Difficulty: EASY 0, MEDIUM 1, HARD 2
    // Two slots, the chosen klonder in slot 0 and slot 1 empty; every writer makes a new pair.
    // Empty on a holder that SetSelectedStageInfo created.
    std::vector<CharacterSelectData*> selectedCharactersData;

    // Becomes the instance (or destroys itself); a stage scene opened as the first scene gets
    // its three screen scenes.
    void Awake() override;

    // Creates the holder when there is none, then stores both.
    static void SetSelectedStageInfo(StageInfo* stageInfo, int difficulty);
    // The chosen stage, or nullptr (also without a holder).
    static StageInfo* GetSelectedStageInfo();
    // A new object "Game Manager" carrying the holder, when there is none.
    static void CreateInstance();
    // The pair {klonder, empty} that every writer of selectedCharactersData stores.
    static std::vector<CharacterSelectData*> MakeSelection(CharacterSelectData* klonder);

    // Defeats every enemy still standing: its hit points go to 0 through the vital's zero
    // handling, so each dies once with its death event, whatever it was doing. The enemies do it
    // (SetEnemyKiller); none set: nothing.
    static void KillAllEnemies();
    // Set once, at load, by the enemies (enemies/EnemyHpVital.cpp).
    static void SetEnemyKiller(std::function<void()> killAll);

    // The chosen stage is the tutorial's; false without a chosen stage or an answer. The stage
    // records answer, set once at load (hub/StageInfo.cpp).
    static bool IsTutorialStageSelected();
    static void SetTutorialStageTest(std::function<bool(const StageInfo&)> isTutorial);

    // What the flow asks of a stage scene. The stage answers, set once at load (stage/Stage.cpp);
    // without an answer no scene holds a stage.
    struct StageScene {
        std::function<bool()> isOpen;    // a stage object is in the loaded scenes (inactive too)
        std::function<void()> onLoaded;  // its screens are in: the battle HUD starts
    };
    static void SetStageScene(StageScene scene);

    // When a stage scene was opened directly: adds OnStageLoaded to the loader's callbacks and
    // asks for "Battle Screen", "Victory Screen" and "Game Over Screen" additively, without unload.
    void CheckAutoStageLoad();
    // Starts the battle HUD.
    static void OnStageLoaded();
};
