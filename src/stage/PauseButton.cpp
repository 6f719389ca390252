/*
 * Stops and restarts the battle by setting the shared paused flag together with the engine's time
 * scale, and shows or hides the menu to match.
 */
#include "stage/PauseButton.h"

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "platform/Device.h"
#include "platform/Platform.h"
#include "stage/Stage.h"

namespace {
const bool kRegistered = engine::StaticState::Register("PauseButton", &PauseButton::ResetStatics);
}

void PauseButton::Start() {
    const StageInfo* stage = GameManager::GetSelectedStageInfo();
    if (GameManager::instance && stage && stage->isTutorial && quitButton) quitButton->SetActive(false);
    platform::Platform::Device().ApplicationPause.Add(
        [this](bool paused) {
            // Coming back to the foreground changes nothing here: the game stays paused, with its
            // menu up, until Resume runs.
            if (paused) Pause();
        },
        this, LifeToken());
}

void PauseButton::OnDestroy() {
    platform::Platform::Device().ApplicationPause.RemoveTag(this);
}

void PauseButton::Pause() {
    (void)kRegistered;
    if (Stage::instance && Stage::instance->isComplete) return;
    isPaused = true;
    engine::Time::SetTimeScale(0.0f);
    if (pauseMenu) pauseMenu->SetActive(true);
}

void PauseButton::Resume() {
    isPaused = false;
    engine::Time::SetTimeScale(1.0f);
    if (pauseMenu) pauseMenu->SetActive(false);
}

// Clears the flag alone; the time scale and the menu keep the state they had.
void PauseButton::ResetStatics() {
    isPaused = false;
}
