/*
 * Runs an emitter whose particles are just ages: Emit appends zeros, and Advance adds time and
 * erases those that reach the lifetime. Play, Stop and Pause steer it through the playing, paused
 * and stop-pending flags. Update and Simulate both feed Advance, which spends the start delay,
 * emits by rate and bursts, and loops or ends the cycle. Finish runs the stop action once emission
 * has stopped and no particles remain.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren || !gameObject()) return {this};
    std::vector<ParticleSystem*> out = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // Makes sure the called system is handled even if the search did not return it.
    if (std::find(out.begin(), out.end(), this) == out.end()) out.insert(out.begin(), this);
    return out;
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) {
        // Resuming keeps the time, emission carry and burst flags; only a fresh play resets them.
        if (p->paused_) {
            p->paused_ = false;
            p->playing_ = true;
            continue;
        }
        if (p->playing_) continue;
        p->playing_ = true;
        p->stopPending_ = false;
        p->time_ = 0;
        p->emitCarry_ = 0;
        p->delayLeft_ = -1.0f;  // read from startDelay at the first step
        p->burstDone_.assign(p->bursts.size(), false);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) {
        // Read before the flags are cleared, so stopping an idle system does not run its stop
        // action again.
        bool wasActive = p->playing_ || p->paused_ || !p->ages_.empty();
        p->playing_ = false;
        p->paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p->ages_.clear();
        p->time_ = 0;
        if (!wasActive) continue;
        // With particles still alive, the stop action waits until Advance has dropped the last
        // one.
        if (p->ages_.empty())
            p->Finish();
        else
            p->stopPending_ = true;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) {
        if (!p->playing_ && p->ages_.empty()) continue;
        p->paused_ = true;
        p->playing_ = false;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    // The flags are untouched, so a pending stop completes in a later Advance.
    for (ParticleSystem* p : Targets(withChildren)) p->ages_.clear();
}

void ParticleSystem::Emit(int count) {
    // Particles beyond maxParticles are dropped, not held back for later.
    for (int i = 0; i < count && static_cast<int>(ages_.size()) < maxParticles; ++i) ages_.push_back(0.0f);
}

void ParticleSystem::Simulate(float seconds) {
    Advance(seconds);
}

// Fields set right after AddComponent count: the first play waits for Start.
void ParticleSystem::Start() {
    started_ = true;
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    // Replays on a later enable; before Start has run, started_ is false and nothing happens here.
    if (started_ && playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Advance(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Advance(float dt) {
    if (paused_) return;
    dt *= simulationSpeed;
    if (dt <= 0) return;

    // Age and drop the dead.
    float life = std::max(0.0f, startLifetime);
    // Ageing comes before emission, so new particles leave this step at age 0.
    for (float& a : ages_) a += dt;
    std::erase_if(ages_, [life](float a) { return a >= life; });

    if (playing_) {
        float run = dt;
        // Negative means not yet read. A delay of 0.25 in a step of 0.75 leaves 0.5 for emission.
        if (delayLeft_ < 0) delayLeft_ = std::max(0.0f, startDelay);
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, run);
            delayLeft_ -= used;
            run -= used;
        }
        while (run > 0 && playing_) {
            // Splits the step at the cycle's end: at time 0.75 of duration 1, a step of 0.5 runs
            // 0.25, loops, then runs 0.25 more. Without a positive duration the whole step is one
            // span.
            float span = duration > 0 ? std::min(run, duration - time_) : run;
            float from = time_;
            time_ += span;
            run -= span;
            // The fraction carries over: rate 10 over 0.25 makes 2.5, which emits 2 and keeps 0.5,
            // so the next equal span emits 3.
            emitCarry_ += rateOverTime * span;
            int n = static_cast<int>(std::floor(emitCarry_));
            emitCarry_ -= static_cast<float>(n);
            for (std::size_t i = 0; i < bursts.size() && i < burstDone_.size(); ++i) {
                // Both ends are inclusive so that a burst at time 0 fires; the done flag stops one
                // on a shared boundary from firing twice in a cycle.
                if (!burstDone_[i] && bursts[i].time >= from && bursts[i].time <= time_) {
                    burstDone_[i] = true;
                    n += bursts[i].count;
                }
            }
            Emit(n);
            if (duration > 0 && time_ >= duration) {
                if (loop) {
                    time_ = 0;
                    burstDone_.assign(bursts.size(), false);
                } else {
                    playing_ = false;
                    stopPending_ = true;
                }
            }
            if (duration <= 0) break;
        }
    }
    if (!playing_ && stopPending_ && ages_.empty()) Finish();
}

void ParticleSystem::Finish() {
    // Cleared before the action, so a callback that plays or stops this system does not have its
    // new state overwritten.
    stopPending_ = false;
    switch (stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            if (gameObject()) gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            if (gameObject()) Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            if (gameObject()) gameObject()->SendMessage("OnParticleSystemStopped", {}, false);
            break;
    }
}

Bounds ParticleSystem::bounds() const {
    return Bounds(transform()->position(), Vector3(startSize, startSize, 0));
}

}  // namespace engine
