/*
 * Keeps the chosen stage and difficulty in one lasting component and lets other code plug in the
 * answers it needs about enemies and stages. Static calls reach the chosen data through instance,
 * and the plugged-in functions through function-local statics. When a stage scene is already open,
 * Awake also asks the scene loader for the screens that belong to it.
 */
#include "flow/GameManager.h"

#include <string>
#include <utility>

#include "core/settings/GlobalConstants.h"
#include "engine/util/Log.h"
#include "flow/SceneLoaderMain.h"

engine::FirstInstance<GameManager> GameManager::instance;

namespace {
// A function-local static is built on first use, so a setter called during another file's static
// initialisation still finds it ready. The next two accessors rely on the same rule.
std::function<void()>& EnemyKiller() {
    static std::function<void()> killAll;
    return killAll;
}
std::function<bool(const StageInfo&)>& TutorialStageTest() {
    static std::function<bool(const StageInfo&)> isTutorial;
    return isTutorial;
}
GameManager::StageScene& StageSceneAnswers() {
    static GameManager::StageScene scene;
    return scene;
}
}  // namespace

void GameManager::Awake() {
    // A rejected copy stops here; otherwise it would request the screens a second time.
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
    if (EnemyKiller()) EnemyKiller()();
}

void GameManager::SetEnemyKiller(std::function<void()> killAll) {
    EnemyKiller() = std::move(killAll);
}

bool GameManager::IsTutorialStageSelected() {
    const StageInfo* stage = GetSelectedStageInfo();
    // The test is checked before the call because an empty std::function throws when invoked.
    return stage && TutorialStageTest() && TutorialStageTest()(*stage);
}

void GameManager::SetTutorialStageTest(std::function<bool(const StageInfo&)> isTutorial) {
    TutorialStageTest() = std::move(isTutorial);
}

void GameManager::SetStageScene(StageScene scene) {
    StageSceneAnswers() = std::move(scene);
}

void GameManager::CheckAutoStageLoad() {
    const auto& isOpen = StageSceneAnswers().isOpen;
    if (!isOpen || !isOpen()) return;
    if (!SceneLoaderMain::instance) {
        engine::Log::Warning(
            "GameManager: a stage scene opened directly, but there is no scene loader to add "
            "its screens");
        return;
    }
    // Queued before the request, since the loader runs this list when a request ends, or drops it
    // on failure.
    SceneLoaderMain::OnLoadingDone.push_back(&GameManager::OnStageLoaded);
    // The first name becomes the active scene once it has loaded. Unload is false so that the open
    // stage stays in place.
    SceneLoaderMain::instance->LoadSceneAsync(
        std::vector<std::string>{GlobalConstants::SCENE_NAME_BATTLE_SCREEN,
                                 GlobalConstants::SCENE_NAME_VICTORY_SCREEN,
                                 GlobalConstants::SCENE_NAME_GAME_OVER},
        engine::LoadSceneMode::Additive, false);
}

void GameManager::OnStageLoaded() {
    if (StageSceneAnswers().onLoaded) StageSceneAnswers().onLoaded();
}
