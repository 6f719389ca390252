#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

// What an animator is playing. `name` points into the controller and stays valid while the
// controller lives (controllers from the data registry live as long as it).
struct AnimatorStateInfo {
    std::string_view name;  // "" with no controller
    int stateIndex = -1;
    float normalizedTime = 0;  // time in the state / length; keeps growing over loops and past the end
    float length = 0;          // the clip's own length in seconds (1 for an empty state)
    float speed = 1;           // the state's speed x its speed parameter (the animator's speed not included)
    bool loop = false;
    bool IsName(std::string_view stateName) const { return name == stateName; }
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0;
    std::string_view name() const { return clip ? std::string_view(clip->name) : std::string_view(); }
    float length() const { return AnimationClip::LengthOf(clip); }
};

// The animator's state machine without the component model: a controller, its parameter values,
// the current state (and the next one during a cross-fade), advanced by Update(dt).
//
// Each update: transitions whose conditions hold are taken first (any-state transitions before the
// state's own, each list in order; a trigger is consumed by the transition that uses it); then time
// advances. A transition with an exit time is taken at the exact moment play reaches it, and the
// rest of the frame's time plays in the destination, so a long frame can cross several states.
// At most kMaxTransitionsPerUpdate transitions are taken per update. Animation events fire once
// each as play passes them, in order, including several in one frame and across loop wraps; both
// clips fire during a cross-fade. Events are handed to the event handler after the update has
// finished, so a handler may set parameters or swap the controller safely; those changes act at
// the next update.
class AnimatorRuntime {
public:
    using EventHandler = std::function<void(const AnimationEvent&)>;
    static constexpr int kMaxTransitionsPerUpdate = 8;

    struct PlayingClip {
        const AnimationClip* clip = nullptr;  // nullptr for an empty state
        float localTime = 0;                  // wrapped or clamped into the clip
        float weight = 1;
    };

    AnimatorRuntime() = default;
    explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller) {
        SetController(std::move(controller));
    }

    // Puts a controller in (or none); parameters take its defaults and play starts in its default
    // state. Putting in the controller already there changes nothing.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Back to the default state at time 0, parameters to their defaults, no transition.
    void Rebind();

    // Parameters by their literal names. An unknown name, or one of another type, logs one warning
    // (once per controller and name) and changes nothing / reads as false, 0.
    void SetBool(std::string_view name, bool value);
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;  // bools and triggers
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Playback speed multiplier (1 = normal, 0 holds). Negative plays backwards without exit times.
    float speed = 1.0f;

    void Update(float deltaTime);
    void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }

    // Jumps to a state at a normalised time, ending any cross-fade. Unknown names warn once.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Fades into a state over `duration` seconds (0: Play).
    void CrossFade(std::string_view stateName, float duration, float normalizedOffset = 0.0f);

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const { return Info(current_); }
    // The destination of the cross-fade under way (empty info when none).
    AnimatorStateInfo GetNextAnimatorStateInfo() const;
    bool IsInTransition() const { return inTransition_; }
    // 0..1 through the cross-fade under way.
    float TransitionProgress() const;
    AnimatorClipInfo GetCurrentClipInfo() const;
    // A clip of the controller by name; an unknown name warns once and gives 0.
    float GetClipLength(std::string_view clipName) const;

    // The clips to sample now: the current state's (weight 1, or 1 - progress during a fade) and
    // the next state's. Returns how many entries of `out` were filled (0 without a controller).
    int GetPlayingClips(PlayingClip out[2]) const;

    // Names this animator in its warnings.
    void SetOwnerName(std::string name) { ownerName_ = std::move(name); }

private:
    struct Slot {
        int state = -1;
        double time = 0;  // seconds of clip time since the state was entered (unwrapped)
        bool fresh = true;
    };
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    int ParamIndex(std::string_view name, AnimatorControllerParameterType type, bool allowTrigger) const;
    void WarnOnce(const std::string& what) const;
    double StateLength(int state) const;
    double StateSpeed(int state) const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    bool ExitReached(const AnimatorStateTransition& t, const Slot& slot) const;
    double NextExitTime(const AnimatorStateTransition& t, const Slot& slot) const;
    bool Allowed(const AnimatorStateTransition& t) const;
    bool TryStartTransition();
    void StartTransition(const AnimatorStateTransition& t);
    void EnterState(int state, double time, float duration);
    void Advance(Slot& slot, double delta);
    AnimatorStateInfo Info(const Slot& slot) const;
    void UpdateBackwards(double delta);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    Slot current_, next_;
    bool inTransition_ = false;
    double transitionDuration_ = 0, transitionElapsed_ = 0;
    EventHandler handler_;
    std::vector<const AnimationEvent*> pending_, dispatching_;
    std::string ownerName_;
};

}  // namespace engine
