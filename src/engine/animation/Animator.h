#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/AnimatorRuntime.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,        // scaled time: slow motion slows it, time scale 0 holds it
    UnscaledTime,  // real time
};

// Plays an animator controller on its object: the state machine of AnimatorRuntime, advanced in
// the engine's Animation phase (after delayed calls, before LateUpdate), its clips applied to the
// object's hierarchy (see AnimationBindings), and its animation events sent by name to every
// component of the object (GameObject::SendMessage) once the pose is applied, in play order.
// Events stop for the frame when one of them switches the animator or its object off.
//
// Parameters are set by their literal names; an unknown name warns once. A disabled animator (or
// one on an inactive object) does not advance. Switching it off also rewinds it to the default
// state with default parameters, unless keepAnimatorStateOnDisable.
class Animator : public Component, public AnimationSystem::Client {
public:
    Animator();
    Animator(const Animator& other);
    ~Animator() override;

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    // Puts a controller in (an override controller swaps clips; putting the previous one back
    // swaps them back). Play restarts in its default state with its default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // By id from the main registry; an unknown id warns and keeps the current controller.
    bool SetController(std::string_view controllerId);
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const {
        return runtime_.controller();
    }

    void SetBool(std::string_view name, bool value) { runtime_.SetBool(name, value); }
    void SetInteger(std::string_view name, int value) { runtime_.SetInteger(name, value); }
    void SetFloat(std::string_view name, float value) { runtime_.SetFloat(name, value); }
    void SetTrigger(std::string_view name) { runtime_.SetTrigger(name); }
    void ResetTrigger(std::string_view name) { runtime_.ResetTrigger(name); }
    bool GetBool(std::string_view name) const { return runtime_.GetBool(name); }
    int GetInteger(std::string_view name) const { return runtime_.GetInteger(name); }
    float GetFloat(std::string_view name) const { return runtime_.GetFloat(name); }
    bool HasParameter(std::string_view name) const { return runtime_.HasParameter(name); }

    // Playback speed (1 = normal).
    float speed() const { return runtime_.speed; }
    void SetSpeed(float speed) { runtime_.speed = speed; }

    AnimatorStateInfo GetCurrentAnimatorStateInfo() const { return runtime_.GetCurrentAnimatorStateInfo(); }
    AnimatorStateInfo GetNextAnimatorStateInfo() const { return runtime_.GetNextAnimatorStateInfo(); }
    bool IsInTransition() const { return runtime_.IsInTransition(); }
    AnimatorClipInfo GetCurrentAnimatorClipInfo() const { return runtime_.GetCurrentClipInfo(); }
    // The length of a clip of the controller by name (0 and a warning when it has none of that name).
    float GetClipLength(std::string_view clipName) const { return runtime_.GetClipLength(clipName); }

    void Play(std::string_view stateName, float normalizedTime = 0.0f) {
        runtime_.Play(stateName, normalizedTime);
    }
    void CrossFade(std::string_view stateName, float duration) { runtime_.CrossFade(stateName, duration); }
    // Default state, default parameters, and the clips' objects looked up again.
    void Rebind();

    // Advances by `deltaTime` now, as the Animation phase does each frame.
    void Advance(float deltaTime);

    const AnimatorRuntime& runtime() const { return runtime_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimationStep(float scaledDeltaTime, float unscaledDeltaTime) override;

private:
    void HookEvents();
    void ApplyPose();

    AnimatorRuntime runtime_;
    AnimationBindings bindings_;
    std::vector<const AnimationEvent*> events_;
};

}  // namespace engine
