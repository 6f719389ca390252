/*
 * Shows a touch-blocking panel on request and hides it by a delayed call after a scene load.
 */
#include "hub/OverWorldBlocker.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

engine::FirstInstance<OverWorldBlocker> OverWorldBlocker::instance;

void OverWorldBlocker::Awake() {
    instance.Keep(this);
}

void OverWorldBlocker::Start() {
    // Only the kept instance listens for scene loads.
    if (instance.get() != this) return;
    engine::SceneManager::sceneLoaded.Add(
        [this](engine::Scene, engine::LoadSceneMode) { Invoke("Disable", HIDE_DELAY_SECONDS); }, this,
        LifeToken());
}

void OverWorldBlocker::OnDestroy() {
    // The listener captures this, so it is removed by the same tag.
    engine::SceneManager::sceneLoaded.RemoveTag(this);
    instance.Release(this);
}

void OverWorldBlocker::OnSceneLoadStart() {
    if (blockerPanel) blockerPanel->SetActive(true);
}

void OverWorldBlocker::Disable() {
    if (blockerPanel) blockerPanel->SetActive(false);
}
