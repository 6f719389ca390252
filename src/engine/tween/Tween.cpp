/*
 * Creates tweens and lets a handle configure and control the shared TweenCore behind it. The
 * factories fill in a core and pass it to Launch, which makes sure the tween system is registered
 * and adds the core to the default runner. The chained setters therefore change a tween that is
 * already queued. On an empty handle they do nothing but still return the handle. The playback
 * controls also ignore nested cores, whose time is driven by their sequence.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

std::shared_ptr<TweenCore> Tween::Launch(std::shared_ptr<TweenCore> core) {
    TweenSystem::Ensure();
    // The runner shares ownership, so the tween keeps running when the caller drops its handle.
    TweenRunner::Default().Add(core);
    return core;
}

Tween Tween::Progress(std::function<void(float)> setter, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = std::fmax(0.0f, duration);
    core->apply = std::move(setter);
    return Tween(Launch(std::move(core)));
}

Tween Tween::DelayedCall(float delay, std::function<void()> callback) {
    auto core = std::make_shared<TweenCore>();
    // With no length, the timeline is only the delay: the first update that reaches it finds the
    // tween done and fires onComplete. Even a zero delay waits for an update.
    core->duration = 0;
    core->delay = std::fmax(0.0f, delay);
    core->ease = Ease::Linear;
    // The callback takes the onComplete slot, so a later OnComplete on this handle replaces it.
    core->onComplete = std::move(callback);
    return Tween(Launch(std::move(core)));
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = Eases::DefaultOvershoot(ease);
        // EasedProgress prefers a curve, so one left here would hide the new ease.
        core_->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshoot;
        core_->easeCurve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (core_) core_->easeCurve = std::make_shared<const AnimationCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core_) core_->delay = std::fmax(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // For example, -5 becomes -1 (endless), 0 becomes 1, and 3 stays 3.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core_) core_->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetLink(std::weak_ptr<const void> lifeToken) {
    if (core_) {
        core_->link = std::move(lifeToken);
        // An empty weak_ptr also reports expired, so this flag is what tells an unlinked tween
        // from one whose token has died.
        core_->linked = true;
    }
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (core_) core_->target = target;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (core_) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_) core_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (core_) core_->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (core_ && !core_->nested) core_->Kill(complete);
}

void Tween::Complete() const {
    if (!core_ || core_->nested || core_->killed) return;
    core_->CompleteNow();
    // The runner skips completed tweens, so it would not auto-kill this one later.
    if (!core_->killed && core_->complete && core_->autoKill) core_->Kill(false);
}

void Tween::Rewind() const {
    if (core_ && !core_->nested) core_->Rewind();
}

void Tween::Restart() const {
    if (!core_ || core_->nested || core_->killed) return;
    core_->Rewind();
    // Must follow Rewind, which leaves the tween paused.
    core_->playing = true;
}

void Tween::Pause() const {
    if (core_ && !core_->nested) core_->playing = false;
}

void Tween::Play() const {
    if (core_ && !core_->nested && !core_->killed) core_->playing = true;
}

float Tween::Duration(bool includeLoops) const {
    if (!core_) return 0.0f;
    return static_cast<float>(includeLoops ? core_->FullDuration() : core_->CycleDuration());
}

}  // namespace engine
