#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "tutorial/TutorialEvent.h"

class CharacterProfile;
class Vital;

namespace Tutorial {

// Applies its changes in order, so a later change of the same variable sees the earlier one.
class VariableChangeEvent : public Event {
public:
    std::vector<VariableChange> changes;
    void Activate() override;
};

// At the next close of the reward screen after its activation, tries its steps; later closes
// fire nothing.
class RewardClaimEvent : public Event {
public:
    Steps events;
    void Activate() override;
    void OnClaim();

private:
    std::uint64_t confirmId_ = 0;
    bool listening_ = false;
};

// From its activation until the first cap-up offered on the klonder profile (the profile's
// OnCanCapUp), when it stops listening and tries its steps.
class CanCapUpActivator : public Event {
public:
    Steps events;
    void Activate() override;
    void ActivateEvent();

private:
    std::uint64_t handler_ = 0;
    engine::Ref<CharacterProfile> profile_;
};

// Listens to a vital (the current klonder's hit points with usesPlayer) and, the first time its
// rate lies within [minVitalRate, maxVitalRate], runs its steps and stops listening.
class VitalListenerEvent : public Event {
public:
    bool usesPlayer = false;
    engine::Ref<Vital> vital;
    float minVitalRate = 0.5f;
    float maxVitalRate = 0.5f;
    Steps events;

    void Activate() override;
    void OnVitalChange(float rate);

private:
    std::uint64_t handler_ = 0;
};

// Each burst of the stage runs it (no gate of its own); its action tries its burst steps. It
// stays subscribed for the scene's life.
class OnBurstEventListener : public Event {
public:
    Steps onBurstEvents;
    void Start() override;
    void Activate() override;
};

// Tries its steps in order.
class GroupActivateEvent : public Event {
public:
    Steps events;
    void Activate() override;
};

// Sets the time scale, or starts and stops a decay that lowers it by the frame's scaled time x
// value every frame. The time scale never goes below 0.
class TimeControlEvent : public Event {
public:
    enum class TimeControlType { SET_TIME_SCALE = 0, START_SCALE_DELTA = 1, STOP_SCALE_DELTA = 2 };
    TimeControlType type = TimeControlType::SET_TIME_SCALE;
    float value = 1.0f;
    bool scaleDeltaStarted = false;

    void Activate() override;
    void Update() override;
    void ActivateSetTimeScale();
    void StartScaleDelta() { scaleDeltaStarted = true; }
    void StopScaleDelta();

    KLONDERS_METHODS(TimeControlEvent, Event,
                     {"ActivateSetTimeScale", &TimeControlEvent::ActivateSetTimeScale},
                     {"StartScaleDelta", &TimeControlEvent::StartScaleDelta},
                     {"StopScaleDelta", &TimeControlEvent::StopScaleDelta})
};

// Runs the calls bound to it in the scene.
class FunctionCallEvent : public Event {
public:
    std::vector<std::function<void()>> myEvent;
    void Activate() override;
};

}  // namespace Tutorial

class Enemy;

// Plays the boss intro of the battle screen for its boss; when the splash ends its steps run
// (ungated). Nothing without a boss battle screen.
class BossSplashEvent : public Tutorial::Event {
public:
    engine::Ref<Enemy> boss;
    Tutorial::Steps events;
    void Activate() override;
};
