#include "hub/StageInfo.h"

#include "core/save/DataManager.h"

StageLevelInfo StageInfo::GetLevelInfoOfDifficulty(int difficulty) const {
    if (difficulty == static_cast<int>(Difficulty::HARD)) return hardLevel;
    if (difficulty == static_cast<int>(Difficulty::EASY)) return easyLevel;
    return StageLevelInfo{};
}

platform::DateTime StageInfo::GetQuickLootCD() const {
    return DataManager::GetQuicklootEndCooldown(chapterNumber, stageNumber);
}

void StageInfo::SaveAutoLootCD() {
    DataManager::SaveQuicklootEndCooldown(platform::Clock::Now() + platform::TimeSpan::FromSeconds(28800),
                                          chapterNumber, stageNumber);
}

void StageInfo::Init() {
    easyLevel.completed = easyLevel.completionData.CountStar() > 0;
    hardLevel.completed = hardLevel.completionData.CountStar() > 0;
}

StageInfo* StageInfo::GetNextStageInfo() const {
    return nullptr;
}

ChapterInfo* StageInfo::GetChapterInfo() const {
    return nullptr;
}
