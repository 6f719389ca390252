#include "flow/GameManager.h"

#include <string>

#include "core/settings/GlobalConstants.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHpVital.h"
#include "engine/util/Log.h"
#include "flow/SceneLoaderMain.h"
#include "stage/BattleScreenUI.h"
#include "stage/Stage.h"

engine::FirstInstance<GameManager> GameManager::instance;

void GameManager::Awake() {
    if (!instance.Keep(this)) return;
    CheckAutoStageLoad();
}

void GameManager::SetSelectedStageInfo(StageInfo* stageInfo, int difficulty) {
    if (!instance) CreateInstance();
    instance->selectedStageInfo = stageInfo;
    instance->stageDifficulty = difficulty;
}

StageInfo* GameManager::GetSelectedStageInfo() {
    return instance ? instance->selectedStageInfo : nullptr;
}

void GameManager::CreateInstance() {
    if (instance) return;
    auto* go = engine::GameObject::Create("Game Manager");
    instance.Claim(go->AddComponent<GameManager>(), engine::LaterCopy::Ignored);
}

std::vector<CharacterSelectData*> GameManager::MakeSelection(CharacterSelectData* klonder) {
    return {klonder, nullptr};
}

void GameManager::KillAllEnemies() {
    // Not through the hit box: an enemy that is down, thrown, invulnerable, in the air or armoured
    // would refuse the hit and stay standing.
    for (Enemy* e : FindObjectsOfType<Enemy>()) {
        auto* hp = dynamic_cast<EnemyHpVital*>(e->hpVital.get());
        if (hp && hp->current > 0) hp->Kill();
    }
}

void GameManager::CheckAutoStageLoad() {
    if (!FindObjectOfType<Stage>(true)) return;
    if (!SceneLoaderMain::instance) {
        engine::Log::Warning(
            "GameManager: a stage scene opened directly, but there is no scene loader to add "
            "its screens");
        return;
    }
    SceneLoaderMain::OnLoadingDone.push_back(&GameManager::OnStageLoaded);
    SceneLoaderMain::instance->LoadSceneAsync(
        std::vector<std::string>{GlobalConstants::SCENE_NAME_BATTLE_SCREEN,
                                 GlobalConstants::SCENE_NAME_VICTORY_SCREEN,
                                 GlobalConstants::SCENE_NAME_GAME_OVER},
        engine::LoadSceneMode::Additive, false);
}

void GameManager::OnStageLoaded() {
    if (BattleScreenUI::instance) BattleScreenUI::instance->Init();
}
