/*
 * Connects an AnimatorRuntime to a game object. Being enabled registers the component with
 * AnimationSystem, whose step calls Advance: the runtime moves on and queues its events, the
 * playing clips are applied to the object, and then the queued events go out as messages. Changing
 * the controller or rebinding clears the bindings along with the runtime's state.
 */
#include "engine/animation/Animator.h"

#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace engine {

Animator::Animator() {
    HookEvents();
}

// The bindings and the event queue are not copied and start empty. The copy is also not registered
// with AnimationSystem until its own OnEnable.
Animator::Animator(const Animator& other)
    : Component(other),
      AnimationSystem::Client(other),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      runtime_(other.runtime_) {
    HookEvents();  // the copied handler would feed the original
}

Animator::~Animator() {
    // Does nothing if OnDisable already removed it, because the slot is then -1.
    AnimationSystem::Get().Remove(this);
}

void Animator::HookEvents() {
    // The handler captures `this` and queues pointers, not copies, so the events must outlive the
    // dispatch in Advance.
    runtime_.SetEventHandler([this](const AnimationEvent& e) { events_.push_back(&e); });
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Setting the same controller again returns early and so does not restart playback.
    if (controller == runtime_.controller()) return;
    runtime_.SetController(std::move(controller));
    bindings_.Clear();
}

bool Animator::SetController(std::string_view controllerId) {
    auto c = DataRegistry::Main().FindShared<AnimatorController>(AnimatorController::kType, controllerId);
    if (!c) {
        Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name() : std::string()) +
                     "\": no animator controller \"" + std::string(controllerId) + "\"");
        return false;
    }
    SetController(std::move(c));
    return true;
}

void Animator::Rebind() {
    runtime_.Rebind();
    bindings_.Clear();
}

void Animator::Awake() {
    runtime_.SetOwnerName(name());
}

void Animator::OnEnable() {
    AnimationSystem::Get().Add(this);
}

void Animator::OnDisable() {
    AnimationSystem::Get().Remove(this);
    if (!keepAnimatorStateOnDisable) runtime_.Rebind();
}

void Animator::AnimationStep(float scaledDeltaTime, float unscaledDeltaTime) {
    Advance(updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : scaledDeltaTime);
}

void Animator::ApplyPose() {
    AnimatorRuntime::PlayingClip playing[2];
    int n = runtime_.GetPlayingClips(playing);
    // The first clip gets full weight as the base and a second one follows with its own weight:
    // with a weight of 0.25 the calls pass 1 and then 0.25.
    for (int i = 0; i < n; ++i)
        if (playing[i].clip)
            bindings_.Apply(gameObject(), *playing[i].clip, playing[i].localTime,
                            i == 0 ? 1.0f : playing[i].weight);
}

void Animator::Advance(float deltaTime) {
    if (!gameObject()) return;
    events_.clear();
    runtime_.Update(deltaTime);
    ApplyPose();
    if (events_.empty()) return;
    // Handlers may swap the controller or rebind: keep the clips alive and the list stable.
    auto keepAlive = runtime_.controller();
    std::vector<const AnimationEvent*> fired;
    // Taking the list over leaves events_ free, so a handler that calls Advance again cannot
    // change the vector being looped over.
    fired.swap(events_);
    GameObject* go = gameObject();
    for (const AnimationEvent* e : fired) {
        // Tested before each message, since the previous handler may have disabled or destroyed
        // this component.
        if (!alive() || !isActiveAndEnabled()) break;
        go->SendMessage(e->functionName, e->arg, true);
    }
}

}  // namespace engine
