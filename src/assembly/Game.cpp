/*
 * Loads the design data into the main registry, makes the scene data from it, registers the scenes
 * and starts the first one. The steps share two global stores, the main registry and
 * SceneData::Main(), and both must be filled before scenes can be registered. RegisterScenes fills
 * whichever is still lacking, so a caller needs just that call and then Boot.
 */
#include "assembly/Game.h"

#include "assembly/GameData.h"
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/Scenes.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace {

engine::Event<engine::Scene, engine::LoadSceneMode>::Id g_sceneLog = 0;

// Names what is missing, so that the refusal never rests on lines that may not be there.
void ReportBroken(const std::string& dataDir) {
    for (const std::string& missing : GameData::MissingRecords(engine::DataRegistry::Main()))
        engine::Log::Error("Game: design data " + missing);
    engine::Log::Error("Game: the design data in " + dataDir + " is broken; see the lines before");
}

}  // namespace

bool Game::LoadDesignData() {
    return LoadDesignData(engine::DataRegistry::DesignDataDir());
}

bool Game::LoadDesignData(const std::string& dataDir) {
    engine::DataRegistry& registry = engine::DataRegistry::Main();
    GameData::RegisterTypes(registry);
    const bool clean = registry.Load(dataDir).Empty();
    if (clean) GameData::Apply(registry);
    // Take runs only after a clean load, because the || stops at the first failure. Either failure
    // clears the scene data, so none from an earlier load stays beside a registry that has
    // changed.
    if (!clean || !SceneData::Main().Take(registry)) {
        SceneData::Main().Clear();
        ReportBroken(dataDir);
        return false;
    }
    return true;
}

bool Game::designDataLoaded() {
    return GameData::Loaded(engine::DataRegistry::Main()) && SceneData::Main().loaded();
}

bool Game::RegisterScenes() {
    if (!designDataLoaded()) {
        // An app that loaded the registry itself keeps its records.
        const engine::DataRegistry& registry = engine::DataRegistry::Main();
        // With the registry already loaded, only the scene data is made; loading again would
        // replace the app's records.
        if (!GameData::Loaded(registry)) {
            if (!LoadDesignData()) return false;
        } else if (!SceneData::Main().Take(registry)) {
            ReportBroken(engine::DataRegistry::DesignDataDir());
            return false;
        }
    }
    return Scenes::RegisterAll(SceneData::Main());
}

void Game::Boot() {
    // An id of 0 means no handler yet. Removing the old one keeps a second Boot from logging every
    // scene twice.
    if (g_sceneLog) engine::SceneManager::sceneLoaded.Remove(g_sceneLog);
    g_sceneLog = engine::SceneManager::sceneLoaded.Add([](engine::Scene scene, engine::LoadSceneMode mode) {
        engine::Log::Info("Game: scene \"" + scene.name() + "\" loaded" +
                          (mode == engine::LoadSceneMode::Additive ? " (additive)" : ""));
    });
    engine::Log::Info("Game: booting from \"Initialization\"");
    engine::SceneManager::LoadScene(Scenes::INITIALIZATION_INDEX, engine::LoadSceneMode::Single);
}
