#pragma once
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

// A handle to a running tween: cheap to copy; every operation on an empty or dead handle does
// nothing. Built and set up in one chain:
//
//     Tween::To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f)
//         .SetEase(Ease::InOutSine).SetDelay(0.1f).SetUpdate(true).OnComplete([&] { Hide(); });
//
// The start value is read from the getter when the tween starts (after its delay). Values may be
// float, Vector2, Vector3, Color, Rect or any type with a + (b - a) * t. The default ease is
// OutQuad. A tween runs on scaled time unless SetUpdate(true); it is killed (and forgotten) when it
// completes unless SetAutoKill(false). SetLink ties it to a life token: when the token expires the
// tween is killed without completing, so it never touches a destroyed object.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    template <class T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration);
    // From a given start value instead of the getter's.
    template <class T>
    static Tween FromTo(std::type_identity_t<std::function<void(T)>> setter, T startValue, T endValue,
                        float duration);
    // Calls `setter` with eased progress 0..1: drives anything.
    static Tween Progress(std::function<void(float)> setter, float duration);
    // Calls `callback` after `delay` seconds.
    static Tween DelayedCall(float delay, std::function<void()> callback);

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);  // back overshoot, or the flash count
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetLink(std::weak_ptr<const void> lifeToken);
    Tween& SetTarget(const void* target);  // for TweenRunner::KillTarget
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);  // after each loop
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Kill stops the tween for good; with `complete` it first jumps to the end and completes.
    void Kill(bool complete = false) const;
    void Complete() const;
    // Back to the start values, paused; Restart also plays.
    void Rewind() const;
    void Restart() const;
    void Pause() const;
    void Play() const;

    bool IsActive() const { return core_ && !core_->killed; }
    bool IsPlaying() const { return IsActive() && core_->playing && !core_->complete; }
    bool IsComplete() const { return core_ && core_->complete; }
    float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.0f; }
    // One loop's length, or the whole (delay and loops included; infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const { return core_ ? static_cast<int>(core_->completedLoops) : 0; }

    const std::shared_ptr<TweenCore>& core() const { return core_; }
    explicit operator bool() const { return IsActive(); }

protected:
    static std::shared_ptr<TweenCore> Launch(std::shared_ptr<TweenCore> core);
    std::shared_ptr<TweenCore> core_;
};

template <class T>
Tween Tween::To(std::type_identity_t<std::function<T()>> getter,
                std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
    auto core = std::make_shared<TweenCore>();
    auto start = std::make_shared<T>(endValue);
    core->duration = std::fmax(0.0f, duration);
    core->startup = [getter = std::move(getter), start] {
        if (getter) *start = getter();
    };
    core->apply = [setter = std::move(setter), start, endValue](float p) {
        if (setter) setter(TweenLerp(*start, endValue, p));
    };
    return Tween(Launch(std::move(core)));
}

template <class T>
Tween Tween::FromTo(std::type_identity_t<std::function<void(T)>> setter, T startValue, T endValue,
                    float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = std::fmax(0.0f, duration);
    core->apply = [setter = std::move(setter), startValue, endValue](float p) {
        if (setter) setter(TweenLerp(startValue, endValue, p));
    };
    return Tween(Launch(std::move(core)));
}

}  // namespace engine
