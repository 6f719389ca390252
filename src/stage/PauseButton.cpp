#include "stage/PauseButton.h"

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "stage/Stage.h"

namespace {
const bool kRegistered = engine::StaticState::Register("PauseButton", &PauseButton::ResetStatics);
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

void PauseButton::ResetStatics() {
    isPaused = false;
}
