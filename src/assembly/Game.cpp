#include "assembly/Game.h"

#include "assembly/GameData.h"
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/Scenes.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/util/Log.h"
#include "ui/audio/ClipVolumeData.h"

namespace {

engine::Event<engine::Scene, engine::LoadSceneMode>::Id g_sceneLog = 0;

// The records the first scenes cannot do without; present once the registry has been loaded
// (by us or by an app that loads more types beside ours).
bool RegistryReady() {
    const engine::DataRegistry& registry = engine::DataRegistry::Main();
    return registry.Contains(engine::AnimatorController::kType, "notif") &&
           registry.Contains(engine::AnimationClip::kType, "title_intro");
}

bool LoadRegistry(const std::string& dataDir) {
    engine::DataRegistry& registry = engine::DataRegistry::Main();
    GameData::RegisterTypes(registry);
    engine::DataErrors errors = registry.Load(dataDir);
    if (!errors.Empty()) return false;
    GameData::Apply(registry);
    return true;
}

void ReportBroken(const std::string& dataDir) {
    engine::Log::Error("Game: the design data in " + dataDir + " is broken; see above");
}

}  // namespace

bool Game::LoadDesignData() {
    return LoadDesignData(engine::DataRegistry::DesignDataDir());
}

bool Game::LoadDesignData(const std::string& dataDir) {
    bool registry = LoadRegistry(dataDir);
    bool scenes = SceneData::Main().Load(dataDir);
    if (!registry || !scenes) ReportBroken(dataDir);
    return registry && scenes && RegistryReady();
}

bool Game::designDataLoaded() {
    return RegistryReady() && SceneData::Main().loaded();
}

bool Game::RegisterScenes() {
    const std::string dataDir = engine::DataRegistry::DesignDataDir();
    bool ok = (RegistryReady() || LoadRegistry(dataDir)) && RegistryReady();
    ok = (SceneData::Main().loaded() || SceneData::Main().Load(dataDir)) && ok;
    if (!ok) {
        ReportBroken(dataDir);
        return false;
    }
    Scenes::RegisterAll(SceneData::Main());
    return true;
}

void Game::Boot() {
    if (g_sceneLog) engine::SceneManager::sceneLoaded.Remove(g_sceneLog);
    g_sceneLog = engine::SceneManager::sceneLoaded.Add([](engine::Scene scene, engine::LoadSceneMode mode) {
        engine::Log::Info("Game: scene \"" + scene.name() + "\" loaded" +
                          (mode == engine::LoadSceneMode::Additive ? " (additive)" : ""));
    });
    engine::Log::Info("Game: booting from \"Initialization\"");
    engine::SceneManager::LoadScene(Scenes::INITIALIZATION_INDEX, engine::LoadSceneMode::Single);
}
