/*
 * Loads the design data, registers the scenes and starts the first one. RegisterScenes loads the
 * data itself when needed, while Boot neither loads data nor registers scenes, so that has to be
 * done before it.
 */
#include "core/Game.h"

#include "core/scenes/SceneData.h"
#include "core/scenes/Scenes.h"
#include "engine/DataRegistry.h"
#include "engine/EngineData.h"
#include "engine/Event.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "ui/ClipVolumeData.h"

namespace {
// Covers only the registry's half of the load; SceneData keeps its own loaded state.
bool g_registryLoaded = false;
// Zero means that no logging listener is held.
engine::Event<engine::Scene, engine::LoadSceneMode>::Id g_sceneLog = 0;
}  // namespace

bool Game::LoadDesignData() {
    return LoadDesignData(engine::DataRegistry::DesignDataDir());
}

bool Game::LoadDesignData(const std::string& dataDir) {
    engine::DataRegistry& registry = engine::DataRegistry::Main();
    engine::EngineData::Register(registry);
    ClipVolumeData::Register(registry);
    engine::DataErrors errors = registry.Load(dataDir);
    g_registryLoaded = errors.Empty();
    // Skipped after errors, so that a broken registry is not applied to the engine.
    if (g_registryLoaded) engine::EngineData::Apply(registry);
    // Runs even when the registry failed, so both halves are tried in one go.
    bool scenes = SceneData::Main().Load(dataDir);
    if (!g_registryLoaded || !scenes)
        engine::Log::Error("Game: the design data in " + dataDir + " is broken; see above");
    return g_registryLoaded && scenes;
}

bool Game::designDataLoaded() {
    return g_registryLoaded && SceneData::Main().loaded();
}

bool Game::RegisterScenes() {
    // Loads at most once after a success; on a failure no scene is registered.
    if (!designDataLoaded() && !LoadDesignData()) return false;
    Scenes::RegisterAll(SceneData::Main());
    return true;
}

void Game::Boot() {
    // Without this a second Boot would log each loaded scene twice.
    if (g_sceneLog) engine::SceneManager::sceneLoaded.Remove(g_sceneLog);
    g_sceneLog = engine::SceneManager::sceneLoaded.Add([](engine::Scene scene, engine::LoadSceneMode mode) {
        engine::Log::Info("Game: scene \"" + scene.name() + "\" loaded" +
                          (mode == engine::LoadSceneMode::Additive ? " (additive)" : ""));
    });
    engine::Log::Info("Game: booting from \"Initialization\"");
    engine::SceneManager::LoadScene(Scenes::INITIALIZATION_INDEX, engine::LoadSceneMode::Single);
}
