#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// The state behind a Sequence: nested tweens placed on one timeline, and callbacks at times.
// The sequence's own time runs linearly (no ease); nested tweens keep their eases. A nested tween
// with endless loops plays one loop. Callbacks fire when play passes them going forwards.
class SequenceCore : public TweenCore {
public:
    struct Child {
        std::shared_ptr<TweenCore> tween;
        double start = 0;
    };
    struct Callback {
        double time = 0;
        std::function<void()> fn;
    };

    SequenceCore() { ease = Ease::Linear; }

    double CycleDuration() const override { return length_; }

    // Places a tween at `time`; returns false for a tween that cannot be nested (itself, one
    // already nested or killed).
    bool Insert(double time, const std::shared_ptr<TweenCore>& tween);
    // At the end of the timeline so far.
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(length_, tween); }
    // At the start of the last placed tween.
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastStart_, tween); }
    void AppendInterval(double seconds);
    void InsertCallback(double time, std::function<void()> fn);
    void AppendCallback(std::function<void()> fn) { InsertCallback(length_, std::move(fn)); }

    const std::vector<Child>& children() const { return children_; }
    void ReleaseCallbacks() override;

protected:
    void ApplyCycle(double cycleTime, long long cycle) override;
    void ApplyStart() override;
    void OnRewind() override;

private:
    void Drive(double from, double to);
    void DriveChildren(double to, bool forward);
    void RewindChildren();

    std::vector<Child> children_;
    std::vector<Callback> callbacks_;  // by time, stable
    double length_ = 0;
    double lastStart_ = 0;
    double lastTime_ = 0;
    long long lastCycle_ = -1;
    bool fresh_ = true;  // the next drive also takes callbacks exactly at its start
};

}  // namespace engine
