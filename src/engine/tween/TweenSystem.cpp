/*
 * Connects the default tween runner to the engine: the first Ensure registers one static system,
 * which updates the runner in the Tweens phase and kills its tweens on reset.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Time.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

void TweenSystem::Ensure() {
    static TweenSystem system;
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::RegisterSystem(&system, {FramePhase::Tweens});
}

void TweenSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Tweens)
        TweenRunner::Default().Update(Time::deltaTime(), Time::unscaledDeltaTime());
}

void TweenSystem::OnReset() {
    TweenRunner::Default().KillAll(false);
}

}  // namespace engine
