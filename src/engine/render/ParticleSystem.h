#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemStopBehavior {
    StopEmitting,          // live particles finish their lives
    StopEmittingAndClear,  // live particles vanish at once
};

enum class ParticleSystemStopAction {
    None,
    Disable,   // switches its object off once stopped and empty
    Destroy,   // destroys its object once stopped and empty
    Callback,  // sends "OnParticleSystemStopped" to its object
};

struct ParticleBurst {
    float time = 0;
    int count = 1;
};

// A particle effect counted, not simulated: particles are born by rate and bursts and die at
// startLifetime; the app draws them as dots around the emitter. Plays on scaled time unless
// useUnscaledTime. Play and Stop reach the particle systems of child objects too unless told not
// to (withChildren = false).
//
// State: playing (emitting during its duration, again each loop) -> stopped emitting (Stop, or the
// end of a non-looping duration) -> stopped once the last particle has died (isStopped, and the
// stop action runs).
class ParticleSystem : public Renderer {
public:
    // Main module.
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;  // plays when it starts and each time it is enabled again
    int maxParticles = 1000;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // Emission.
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds particles at once (while stopped too).
    void Emit(int count);
    // Advances by `seconds` as a frame would (for tools and tests).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && ages_.empty(); }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !ages_.empty(); }
    int particleCount() const { return static_cast<int>(ages_.size()); }
    // Seconds into the current loop of the duration.
    float time() const { return time_; }
    // Ages of the live particles, for drawing.
    const std::vector<float>& particleAges() const { return ages_; }

    Bounds bounds() const override;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void Advance(float dt);
    void Finish();

    std::vector<float> ages_;
    float time_ = 0;
    float delayLeft_ = 0;
    float emitCarry_ = 0;
    std::vector<bool> burstDone_;
    bool playing_ = false;
    bool paused_ = false;
    bool stopPending_ = false;  // stopped with particles alive: the stop action waits for them
    bool started_ = false;
};

}  // namespace engine
