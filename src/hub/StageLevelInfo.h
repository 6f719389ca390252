#pragma once
#include <string>

#include "core/items/ItemAmountPair.h"
#include "hub/StageCompletionData.h"

// One difficulty's record of a stage; a value record, copied when a stage is chosen.
class StageLevelInfo {
public:
    int level = 0;            // the enemies' level; gold, coin value and revive price follow it
    bool isUnlocked = false;  // HARD: whether it may be played
    std::string stageSceneName;
    ItemAmountPair::Ptr reward;  // the item reward of a win
    bool completed = false;      // at least one star earned on this difficulty
    StageCompletionData completionData;

    // Launches this difficulty: the stage scene with the three screen scenes, then the battle HUD.
    void Play() const;
    // The launch's completion callback: starts the battle HUD.
    void OnStageLoaded() const;
};
