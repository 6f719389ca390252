/*
 * Advances the default tween runner in the Tweens phase, passing both scaled and unscaled frame
 * time, and kills its tweens on a reset. Repeated Ensure calls register the system once.
 */
#include "engine/TweenSystem.h"

#include "engine/Time.h"
#include "engine/TweenRunner.h"

namespace engine {

void TweenSystem::Ensure() {
    static TweenSystem system;
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::RegisterSystem(&system, {FramePhase::Tweens});
}

void TweenSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Tweens) TweenRunner::Default().Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenSystem::OnReset() { TweenRunner::Default().KillAll(false); }

}  // namespace engine
