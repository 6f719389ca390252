/*
 * Keeps a mark in the data store whose presence alone is the answer: the check asks for the key
 * and ignores the stored 1.
 */
#include "stage/StageFlagControl.h"

#include "core/save/DataManager.h"
#include "core/settings/GlobalConstants.h"

namespace {
constexpr const char* kStageCompletedFlag = GlobalConstants::STAGE_COMPLETED_FLAG_KEY;
}

void StageFlagControl::SetStageCompletedFlag() {
    DataManager::Store().SetInt(kStageCompletedFlag, 1);
}
bool StageFlagControl::HasStageCompletedFlag() {
    return DataManager::Store().HasKey(kStageCompletedFlag);
}
void StageFlagControl::DeleteStageCompletedFlag() {
    DataManager::Store().DeleteKey(kStageCompletedFlag);
}
