/*
 * Holds the clocks in one shared TimeState that BeginFrame advances and the getters read. After
 * BeginFrame the caller repeats BeginFixedStep and EndFixedStep until the first returns false;
 * between the two, inFixed switches the delta and scaled time getters to fixed-step values.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace engine {

namespace {
struct TimeState {
    // Doubles, because a growing float sum would lose small frame steps; the float getters narrow
    // only the result.
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    float dt = 0, unscaledDt = 0, fixedDt = 0.02f, scale = 1, maxDt = 0.3333333f;
    int frame = 0;
    int fixedStepsThisFrame = 0;
    bool inFixed = false;
};
TimeState g;
}  // namespace

float Time::deltaTime() {
    return g.inFixed ? g.fixedDt : g.dt;
}
float Time::unscaledDeltaTime() {
    return g.inFixed ? g.fixedDt : g.unscaledDt;
}
float Time::fixedDeltaTime() {
    return g.fixedDt;
}
void Time::SetFixedDeltaTime(float seconds) {
    // The negated test also refuses NaN, which a plain <= 0 would let through.
    if (!(seconds > 0.0f)) {
        Log::Warning("Time.fixedDeltaTime must be above 0; kept " + std::to_string(g.fixedDt));
        return;
    }
    g.fixedDt = seconds;
}
float Time::timeScale() {
    return g.scale;
}
void Time::SetTimeScale(float scale) {
    g.scale = scale > 0.0f ? scale : 0.0f;
}
float Time::maximumDeltaTime() {
    return g.maxDt;
}
void Time::SetMaximumDeltaTime(float seconds) {
    g.maxDt = std::max(seconds, g.fixedDt);
}
float Time::time() {
    return static_cast<float>(g.inFixed ? g.fixedTime : g.time);
}
float Time::unscaledTime() {
    return static_cast<float>(g.unscaledTime);
}
float Time::fixedTime() {
    return static_cast<float>(g.fixedTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(g.realtime);
}
int Time::frameCount() {
    return g.frame;
}
bool Time::inFixedTimeStep() {
    return g.inFixed;
}
double Time::timeAsDouble() {
    return g.inFixed ? g.fixedTime : g.time;
}
double Time::unscaledTimeAsDouble() {
    return g.unscaledTime;
}

void Time::BeginFrame(float realDt) {
    if (!(realDt > 0.0f)) realDt = 0.0f;
    g.unscaledDt = realDt;
    // The cap comes after scaling and leaves the unscaled clocks alone: a 2 second hitch at scale
    // 1 moves time by about 0.333 and unscaledTime by 2.
    g.dt = std::min(realDt * g.scale, g.maxDt);
    g.time += g.dt;
    g.unscaledTime += realDt;
    g.realtime += realDt;
    ++g.frame;
    g.fixedStepsThisFrame = 0;
}

bool Time::BeginFixedStep() {
    // The tolerance keeps rounding from delaying a step that is just due. With steps of 0.02 and
    // time at 0.05, steps end at 0.02 and 0.04; the next would reach 0.06 and waits for a later
    // frame.
    if (g.fixedTime + g.fixedDt > g.time + 1e-6) return false;
    // Bounded even if fixedDeltaTime was made tiny: the fixed clock then skips ahead.
    if (++g.fixedStepsThisFrame > 100) {
        // The 101st step due in one frame is dropped with the whole backlog, so the next frame
        // does not start behind.
        g.fixedTime = g.time;
        return false;
    }
    g.fixedTime += g.fixedDt;
    g.inFixed = true;
    return true;
}

void Time::EndFixedStep() {
    g.inFixed = false;
}

void Time::ResetForTests() {
    g = TimeState{};
}

}  // namespace engine
