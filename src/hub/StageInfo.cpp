#include "hub/StageInfo.h"

StageLevelInfo StageInfo::GetLevelInfoOfDifficulty(int difficulty) const {
    if (difficulty == static_cast<int>(Difficulty::HARD)) return hardLevel;
    if (difficulty == static_cast<int>(Difficulty::EASY)) return easyLevel;
    return StageLevelInfo{};
}
