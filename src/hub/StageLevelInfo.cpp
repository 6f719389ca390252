#include "hub/StageLevelInfo.h"

#include <string>
#include <vector>

#include "core/settings/GlobalConstants.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "hub/StageInfo.h"
#include "stage/BattleScreenUI.h"

int StageLevelInfo::GetGoldReward(int difficulty) const {
    const int perLevel = difficulty == static_cast<int>(StageInfo::Difficulty::EASY) ? 50 : 100;
    return level * perLevel + 100;
}

bool StageLevelInfo::IsPlayedDifficulty(int difficulty) {
    return difficulty == static_cast<int>(StageInfo::Difficulty::EASY) ||
           difficulty == static_cast<int>(StageInfo::Difficulty::HARD);
}

void StageLevelInfo::Play() const {
    if (GameManager::instance && !IsPlayedDifficulty(GameManager::instance->stageDifficulty)) {
        engine::Log::Error(
            "StageLevelInfo.Play: difficulty " + std::to_string(GameManager::instance->stageDifficulty) +
            " is not played (only EASY 0 and HARD 2); \"" + stageSceneName + "\" not launched");
        return;
    }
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
