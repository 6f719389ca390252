/*
 * Places a tween on its timeline and fires the callbacks that the move passes. GotoTime is the
 * centre: normal updates and CompleteNow go through it, and it turns a time into a loop number and
 * a position in that loop for ApplyCycle. Callbacks may kill the tween, so `killed` is tested
 * again after them before more state is touched.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

namespace engine {

double TweenCore::FullDuration(bool finiteLoops) const {
    double cycle = CycleDuration();
    if (loops < 0) return finiteLoops ? delay + cycle : std::numeric_limits<double>::infinity();
    return delay + cycle * static_cast<double>(loops < 1 ? 1 : loops);
}

float TweenCore::EasedProgress(float linear) const {
    if (easeCurve) return easeCurve->Evaluate(linear);
    return Eases::Evaluate(ease, linear, overshoot);
}

void TweenCore::ApplyCycle(double cycleTime, long long) {
    double d = CycleDuration();
    float p = d > 0 ? static_cast<float>(cycleTime / d) : 1.0f;
    if (apply) apply(EasedProgress(p));
}

void TweenCore::ApplyStart() {
    if (apply) apply(EasedProgress(0.0f));
}

void TweenCore::GotoTime(double t) {
    if (killed) return;
    if (t < 0) t = 0;
    elapsed = t;
    if (t < delay) {
        // Before the first start there is no captured start value to show, so the target is left
        // alone.
        if (initialised) ApplyStart();
        complete = false;
        completedLoops = 0;
        return;
    }
    if (!initialised) {
        // Rewind does not clear this flag, so a restarted tween reuses the start value captured
        // the first time.
        initialised = true;
        if (startup) startup();
    }
    if (!startFired) {
        startFired = true;
        if (onStart) onStart();
        if (killed) return;
    }
    const long long totalLoops = loops < 0 ? std::numeric_limits<long long>::max() : (loops < 1 ? 1 : loops);
    const double d = CycleDuration();
    const double local = t - delay;
    long long cycle;
    double cycleTime;
    bool done;
    if (d <= 0) {
        done = loops >= 0;
        cycle = done ? totalLoops - 1 : 0;
        cycleTime = 0;
    } else {
        // With d = 2 and 3 loops, local 5 gives c = 2 and cycleTime 1. Local 6 gives c = 3, which
        // is done: it is held at the end of loop index 2 instead of opening a fourth.
        double c = std::floor(local / d);
        done = loops >= 0 && c >= static_cast<double>(totalLoops);
        if (done) {
            cycle = totalLoops - 1;
            cycleTime = d;
        } else {
            cycle = static_cast<long long>(c);
            cycleTime = local - c * d;
        }
    }
    bool backward = loopType == LoopType::Yoyo && cycle % 2 == 1;
    // A zero-length tween shows its end value (ApplyCycle treats zero length as done).
    ApplyCycle(d <= 0 ? 0.0 : (backward ? d - cycleTime : cycleTime), cycle);
    if (killed) return;
    if (onUpdate) onUpdate();
    if (killed) return;
    long long nowCompleted = done ? totalLoops : cycle;
    // One long step can pass several loops, and onStepComplete fires once for each.
    while (completedLoops < nowCompleted) {
        ++completedLoops;
        if (onStepComplete) onStepComplete();
        if (killed) return;
    }
    if (completedLoops > nowCompleted) completedLoops = nowCompleted;  // moved backwards
    if (done && !complete) {
        complete = true;
        if (onComplete) onComplete();
    } else if (!done) {
        complete = false;
    }
}

void TweenCore::Rewind() {
    if (killed) return;
    if (initialised) ApplyStart();
    OnRewind();
    elapsed = 0;
    completedLoops = 0;
    complete = false;
    startFired = false;
    playing = false;
}

void TweenCore::CompleteNow() {
    if (killed || complete) return;
    double end = FullDuration(true);
    if (loops < 0) {
        double d = CycleDuration();
        double local = elapsed - delay;
        // With delay 1, d = 2 and elapsed 6, local is 5, c is 3 and the end is 7.
        double c = d > 0 && local > 0 ? std::floor(local / d) + 1.0 : 1.0;
        end = delay + c * d;
        GotoTime(end);
        // GotoTime never marks an endless tween complete, so it is done here.
        if (!killed && !complete) {
            complete = true;
            if (onComplete) onComplete();
        }
        return;
    }
    GotoTime(end);
}

void TweenCore::Kill(bool completeFirst) {
    if (killed) return;
    if (completeFirst) CompleteNow();
    // Completing runs callbacks that may already have killed the tween; onKill must not fire
    // twice.
    if (killed) return;
    killed = true;
    playing = false;
    if (onKill) onKill();
}

void TweenCore::ReleaseCallbacks() {
    onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
    startup = nullptr;
    apply = nullptr;
}

}  // namespace engine
