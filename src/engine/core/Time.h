#pragma once
#include <cstdint>

namespace engine {

// The engine's clocks, advanced by Engine::Tick. Scaled values follow timeScale; unscaled ones
// follow the real frame time given to Tick (tests pass a fixed dt, so every clock is exact).
//
// deltaTime = min(realDt * timeScale, maximumDeltaTime). Fixed steps of fixedDeltaTime run while
// fixedTime lags behind time, so none run at time scale 0. Inside FixedUpdate (and the physics
// phase) deltaTime reads fixedDeltaTime and time reads fixedTime.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime() { return deltaTime(); }
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);  // ignored (logged) when <= 0
    static float timeScale();
    static void SetTimeScale(float scale);  // negative values are clamped to 0
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static int frameCount();
    static bool inFixedTimeStep();

    // Double-precision clocks for the engine's own waits.
    static double timeAsDouble();
    static double unscaledTimeAsDouble();

    // --- Engine side ------------------------------------------------------------------------
    static void BeginFrame(float realDt);
    // True (and fixed time advanced) while another fixed step is due this frame.
    static bool BeginFixedStep();
    static void EndFixedStep();
    static void ResetForTests();
};

}  // namespace engine
