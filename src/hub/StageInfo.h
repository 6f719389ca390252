#pragma once
#include <string>

#include "hub/StageLevelInfo.h"
#include "platform/DateTime.h"

class ChapterInfo;

// A stage's design data.
class StageInfo {
public:
    enum class Difficulty { EASY = 0, MEDIUM = 1, HARD = 2 };

    int chapterNumber = 0;  // from 1
    int stageNumber = 0;    // from 1
    bool isEvent = false;
    std::string eventName = "Event";
    bool isTutorial = false;
    StageLevelInfo easyLevel;
    StageLevelInfo mediumLevel;
    StageLevelInfo hardLevel;

    // A copy: HARD the hard record, EASY the easy record, any other value an all-empty record.
    StageLevelInfo GetLevelInfoOfDifficulty(int difficulty) const;

    ItemAmountPair::Ptr autoLootReward;
    platform::DateTime GetQuickLootCD() const;
    void SaveAutoLootCD();
    void Init();
    StageInfo* GetNextStageInfo() const;
    ChapterInfo* GetChapterInfo() const;
};
