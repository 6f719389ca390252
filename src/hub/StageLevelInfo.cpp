#include "hub/StageLevelInfo.h"

#include "engine/Log.h"
#include "stage/BattleScreenUI.h"

void StageLevelInfo::Play() const {
    // The scene loader takes the request once scene flow is in.
    engine::Log::Warning("StageLevelInfo.Play: no scene loader to load \"" + stageSceneName + "\"");
}

void StageLevelInfo::OnStageLoaded() const {
    if (BattleScreenUI::instance) BattleScreenUI::instance->Init();
    engine::Log::Info("ON Loading Done!");
}
