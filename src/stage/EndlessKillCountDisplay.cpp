/*
 * Keeps the kill count on screen in step with the endless spawner by listening for deaths.
 */
#include "stage/EndlessKillCountDisplay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "flow/GameEventManager.h"
#include "stage/EndlessSpawner.h"

void EndlessKillCountDisplay::ShowKillCount() {
    const EndlessSpawner* spawner = EndlessSpawner::instance.get();
    if (spawner && textKillCount) textKillCount->SetText(std::to_string(spawner->killCount));
}

void EndlessKillCountDisplay::Start() {
    // Only the endless stage counts kills.
    if (!EndlessSpawner::instance) {
        // Returns before registering, so a hidden display listens to nothing.
        gameObject()->SetActive(false);
        return;
    }
    ShowKillCount();
    GameEventManager::RegisterDeathEvent(
        [this](Character&) {
            ShowKillCount();
            Invoke("ShowKillCount", 1.0f);
        },
        this);
}

void EndlessKillCountDisplay::OnDestroy() {
    // Uses the same key as the registration, whose callback holds this object and must not outlive
    // it.
    GameEventManager::UnregisterDeathEvent(this);
}
