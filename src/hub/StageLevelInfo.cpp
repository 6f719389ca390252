#include "hub/StageLevelInfo.h"

#include <string>
#include <vector>

#include "core/flow/SceneLoaderMain.h"
#include "core/settings/GlobalConstants.h"
#include "engine/util/Log.h"
#include "stage/BattleScreenUI.h"

void StageLevelInfo::Play() const {
    if (!SceneLoaderMain::instance) {
        engine::Log::Error("StageLevelInfo.Play: no scene loader to load \"" + stageSceneName + "\"");
        return;
    }
    StageLevelInfo copy = *this;
    SceneLoaderMain::OnLoadingDone.push_back([copy] { copy.OnStageLoaded(); });
    SceneLoaderMain::instance->LoadSceneAsync(
        std::vector<std::string>{stageSceneName, GlobalConstants::SCENE_NAME_BATTLE_SCREEN,
                                 GlobalConstants::SCENE_NAME_VICTORY_SCREEN,
                                 GlobalConstants::SCENE_NAME_GAME_OVER},
        engine::LoadSceneMode::Additive, true);
}

void StageLevelInfo::OnStageLoaded() const {
    if (BattleScreenUI::instance) BattleScreenUI::instance->Init();
    engine::Log::Info("ON Loading Done!");
}
