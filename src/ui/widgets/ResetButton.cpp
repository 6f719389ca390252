#include "ui/widgets/ResetButton.h"

#include "core/save/DataManager.h"
#include "engine/core/StaticState.h"
#include "engine/util/Log.h"

void ResetButton::ResetClick() {
    if (resetPanel) resetPanel->SetActive(true);
}

void ResetButton::ConfirmReset() {
    DataManager::DeleteAllData();
    if (reloadHook_) engine::SceneManager::sceneLoaded.Remove(reloadHook_);
    reloadHook_ = engine::SceneManager::sceneLoaded.Add(&ResetButton::Reload);
    engine::SceneManager::LoadScene(CLEAN_SCENE_NAME, engine::LoadSceneMode::Single);
}

void ResetButton::Reload(engine::Scene scene, engine::LoadSceneMode) {
    if (scene.name() != CLEAN_SCENE_NAME) return;
    engine::SceneManager::sceneLoaded.Remove(reloadHook_);
    reloadHook_ = 0;
    Object::DestroyAllObjectsImmediate();
    // Objects are gone, but static lists and flags (death listeners, the input lock, gold
    // totals, pending loader callbacks) would carry over into the fresh boot. Reset after the
    // destroys so that nothing their OnDestroy left behind survives either.
    engine::StaticState::Reset(engine::StaticScope::Session);
    engine::Log::Info("ResetButton: every record wiped; booting again");
    engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
}
