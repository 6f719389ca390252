#pragma once
#include <string>

#include "core/items/ItemAmountPair.h"
#include "hub/StageCompletionData.h"

// One difficulty's record of a stage; a value record, copied when a stage is chosen. `level`,
// `stageSceneName`, `reward` and the stars' gem rewards are design data; `isUnlocked` (HARD),
// `completed` and the stars' `completed` flags are derived from the saved stars.
class StageLevelInfo {
public:
    int level = 0;            // the enemies' level; gold, coin value and revive price follow it
    bool isUnlocked = false;  // HARD: whether it may be played
    std::string stageSceneName;
    ItemAmountPair::Ptr reward;          // the item reward of a win
    bool completed = false;              // at least one star earned on this difficulty
    StageCompletionData completionData;  // the stars earned, with their first-time gems

    // level x 50 + 100 on EASY (0), level x 100 + 100 for any other value.
    int GetGoldReward(int difficulty) const;

    // Launches this difficulty: the stage scene with the three screen scenes, then the battle HUD.
    // The caller has stored the stage, difficulty and klonders in GameManager first. Only EASY
    // and HARD are played: any other chosen difficulty is refused with an error line, since it
    // would run an empty record and merge its stars into HARD.
    void Play() const;
    // The launch's completion callback: starts the battle HUD.
    void OnStageLoaded() const;

    // EASY or HARD.
    static bool IsPlayedDifficulty(int difficulty);
};
