#include "stage/StageFlagControl.h"

#include "core/DataManager.h"

namespace {
constexpr const char* kStageCompletedFlag = "Stage completed flag";
}

void StageFlagControl::SetStageCompletedFlag() { DataManager::Store().SetInt(kStageCompletedFlag, 1); }
bool StageFlagControl::HasStageCompletedFlag() { return DataManager::Store().HasKey(kStageCompletedFlag); }
void StageFlagControl::DeleteStageCompletedFlag() { DataManager::Store().DeleteKey(kStageCompletedFlag); }
