#pragma once
#include "engine/core/Engine.h"

namespace engine {

// Runs the default tween runner in the engine's Tweens phase (after LateUpdate) with the frame's
// scaled and unscaled times. Registered with the engine when the first tween is made; an engine
// reset kills every tween.
class TweenSystem : public EngineSystem {
public:
    static void Ensure();
    void OnPhase(FramePhase phase) override;
    void OnReset() override;
};

}  // namespace engine
