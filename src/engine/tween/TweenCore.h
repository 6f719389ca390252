#pragma once
#include <functional>
#include <memory>

#include "engine/animation/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/util/Math.h"

namespace engine {

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every second loop plays backwards
};

// Interpolation used by value tweens: unclamped, so back eases may overshoot.
template <class T>
T TweenLerp(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
inline Rect TweenLerp(const Rect& a, const Rect& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.width + (b.width - a.width) * t,
            a.height + (b.height - a.height) * t};
}

// The state behind a Tween handle: its settings, its place on its timeline and what it drives.
// A plain tween drives `apply` with eased progress; a SequenceCore drives nested tweens.
//
// Timeline: [delay][loop 1][loop 2]...; `elapsed` is the position on it in seconds.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0;
    float delay = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = Eases::kDefaultOvershoot;
    std::shared_ptr<const AnimationCurve> easeCurve;  // replaces `ease` when set
    bool unscaled = false;
    bool autoKill = true;
    bool linked = false;
    std::weak_ptr<const void> link;
    const void* target = nullptr;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // A plain tween's body: capture the start value once, then set the property for a progress.
    std::function<void()> startup;
    std::function<void(float)> apply;

    // State.
    double elapsed = 0;
    long long completedLoops = 0;
    bool initialised = false;
    bool startFired = false;
    bool playing = true;
    bool complete = false;
    bool killed = false;
    bool nested = false;  // owned by a sequence, not by the runner

    // Length of one loop.
    virtual double CycleDuration() const { return duration; }
    // delay + every loop (infinity for endless loops); `finiteLoops` counts endless loops as one.
    double FullDuration(bool finiteLoops = false) const;
    float EasedProgress(float linear) const;

    // Moves to timeline position t (forwards or backwards), applying values and firing callbacks.
    void GotoTime(double t);
    // Back to the start (values of the start applied), paused.
    void Rewind();
    // Jumps to the end (the end of the current loop for endless loops), completing.
    void CompleteNow();
    // Stops for good; `complete` first jumps to the end. Safe to call from its own callbacks.
    void Kill(bool completeFirst);
    // Drops the callbacks (and what they captured) once the tween is gone.
    virtual void ReleaseCallbacks();

protected:
    // Shows the state at `cycleTime` within loop `cycle` (already mirrored for yoyo loops).
    virtual void ApplyCycle(double cycleTime, long long cycle);
    // Shows the start state (before the first loop).
    virtual void ApplyStart();
    virtual void OnRewind() {}
};

}  // namespace engine
