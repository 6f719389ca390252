/*
 * Runs one animator over a shared, read-only controller, turning elapsed time and parameter values
 * into playing clips, blend weights and fired events. Setters only store values; Update reads
 * them, picks transitions, moves the current_ and next_ slots and collects events into pending_,
 * which go to the handler at the end. Rebind must run whenever the controller changes, because
 * parameters are reached by index into values_ and states by index into the controller. Slot times
 * count on without wrapping, so exit times can be compared over several loops, and are brought
 * into the clip only when the clips to sample are asked for.
 */
#include "engine/animation/AnimatorRuntime.h"

#include <cmath>
#include <limits>

#include "engine/util/Log.h"

namespace engine {

namespace {
using PType = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

std::string TypeName(PType t) {
    const std::string_view name = kAnimatorControllerParameterTypeNames.Name(t);
    return name.empty() ? "?" : std::string(name);
}
}  // namespace

// The key holds the controller's name and the message but not the owner, so animators whose
// controllers share a name share one warning, and the owner shown is the first that ran into it.
void AnimatorRuntime::WarnOnce(const std::string& what) const {
    std::string key = "animator|" + (controller_ ? controller_->name : std::string()) + "|" + what;
    std::string who = ownerName_.empty() ? "" : " on \"" + ownerName_ + "\"";
    std::string ctrl = controller_ ? " (controller \"" + controller_->name + "\")" : "";
    Log::WarningOnce(key, "Animator" + who + ctrl + ": " + what);
}

// Compares pointers, not contents: an equal controller in another object still restarts play and
// resets the parameters.
void AnimatorRuntime::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    Rebind();
}

// Handler, owner name and playback speed survive a rebind. Everything tied to the old controller
// goes, including collected events not yet handed out.
void AnimatorRuntime::Rebind() {
    values_.clear();
    inTransition_ = false;
    transitionDuration_ = transitionElapsed_ = 0;
    next_ = Slot{};
    current_ = Slot{};
    pending_.clear();
    if (!controller_) return;
    // Keeps values_ parallel to the controller's parameters, entry for entry. The indices stored
    // in conditions and speed parameters rely on this.
    for (auto& p : controller_->parameters)
        values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
    if (controller_->states.empty()) return;  // a broken controller: parameters only, nothing plays
    int def = controller_->defaultState;
    // A default state outside the list falls back to the first one, which exists because the empty
    // list has already returned.
    if (def < 0 || def >= static_cast<int>(controller_->states.size())) def = 0;
    // The fresh mark makes the first update include events placed at the very start of the state.
    current_ = Slot{def, 0.0, true};
}

// Gives an index valid in both values_ and the controller's parameters, or -1, which callers must
// test before indexing. Having no controller gives -1 without a warning.
int AnimatorRuntime::ParamIndex(std::string_view name, PType type, bool allowTrigger) const {
    if (!controller_) return -1;
    int i = controller_->FindParameter(name);
    if (i < 0) {
        WarnOnce("parameter \"" + std::string(name) + "\" does not exist");
        return -1;
    }
    PType actual = controller_->parameters[static_cast<std::size_t>(i)].type;
    // allowTrigger lets GetBool read a trigger, while SetBool, which passes false, cannot raise
    // one.
    if (actual != type && !(allowTrigger && actual == PType::Trigger)) {
        WarnOnce("parameter \"" + std::string(name) + "\" is a " + TypeName(actual) + ", not a " +
                 TypeName(type));
        return -1;
    }
    return i;
}

void AnimatorRuntime::SetBool(std::string_view name, bool value) {
    if (int i = ParamIndex(name, PType::Bool, false); i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}
void AnimatorRuntime::SetInteger(std::string_view name, int value) {
    if (int i = ParamIndex(name, PType::Int, false); i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}
void AnimatorRuntime::SetFloat(std::string_view name, float value) {
    if (int i = ParamIndex(name, PType::Float, false); i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}
// The trigger stays raised until a transition with it among its conditions starts, or until
// ResetTrigger or Rebind. Raising it twice before then counts once.
void AnimatorRuntime::SetTrigger(std::string_view name) {
    if (int i = ParamIndex(name, PType::Trigger, false); i >= 0)
        values_[static_cast<std::size_t>(i)].b = true;
}
void AnimatorRuntime::ResetTrigger(std::string_view name) {
    if (int i = ParamIndex(name, PType::Trigger, false); i >= 0)
        values_[static_cast<std::size_t>(i)].b = false;
}
bool AnimatorRuntime::GetBool(std::string_view name) const {
    int i = ParamIndex(name, PType::Bool, true);
    return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
int AnimatorRuntime::GetInteger(std::string_view name) const {
    int i = ParamIndex(name, PType::Int, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
float AnimatorRuntime::GetFloat(std::string_view name) const {
    int i = ParamIndex(name, PType::Float, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
// Does not go through ParamIndex, so asking about a missing parameter logs nothing.
bool AnimatorRuntime::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// An empty state, or a clip without a positive length, counts as one second long. Callers divide
// by this, so it must stay above zero.
double AnimatorRuntime::StateLength(int state) const {
    const AnimationClip* clip = controller_->states[static_cast<std::size_t>(state)].clip;
    return clip && clip->length > 0 ? clip->length : 1.0;
}

// A state speed of 1.5 with a speed parameter of 2 gives 3 clip seconds per second. The result can
// be zero or negative, which Update must allow for before dividing by it.
double AnimatorRuntime::StateSpeed(int state) const {
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(state)];
    double v = s.speed;
    if (s.speedParameterIndex >= 0) v *= values_[static_cast<std::size_t>(s.speedParameterIndex)].f;
    return v;
}

// All conditions must hold; an empty list holds at once, leaving the exit time, if there is one,
// as the only gate.
bool AnimatorRuntime::ConditionsHold(const AnimatorStateTransition& t) const {
    for (auto& c : t.conditions) {
        // A condition without a parameter blocks its transition rather than being ignored.
        if (c.parameterIndex < 0) return false;
        const Value& v = values_[static_cast<std::size_t>(c.parameterIndex)];
        bool isFloat =
            controller_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == PType::Float;
        float num = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        // Greater and Less are strict: with a threshold of 3, a value of 3 passes neither.
        switch (c.mode) {
            case Mode::If:
                ok = v.b;
                break;
            case Mode::IfNot:
                ok = !v.b;
                break;
            case Mode::Greater:
                ok = num > c.threshold;
                break;
            case Mode::Less:
                ok = num < c.threshold;
                break;
            case Mode::Equals:
                ok = num == c.threshold;
                break;
            case Mode::NotEqual:
                ok = num != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Tells whether the slot already stands at or past the exit time; NextExitTime finds the moment
// still ahead.
bool AnimatorRuntime::ExitReached(const AnimatorStateTransition& t, const Slot& slot) const {
    if (!t.hasExitTime) return true;
    double n = slot.time / StateLength(slot.state);
    const AnimationClip* clip = controller_->states[static_cast<std::size_t>(slot.state)].clip;
    bool loops = clip && clip->loop;
    // An exit time below 1 is tested within each loop. In a 2 second clip at time 5, n is 2.5 and
    // the fraction 0.5, so an exit time of 0.4 is open and one of 0.75 is not until later in the
    // loop. From 1 upwards the total n counts, so 3 means after three loops.
    if (loops && t.exitTime < 1.0f) return n - std::floor(n) >= t.exitTime;
    return n >= t.exitTime;
}

// Gives the first exit moment strictly after the slot's time, in the same unwrapped clip seconds,
// or infinity when there is none. A moment equal to the present is left to ExitReached, so the
// same exit is not found twice.
double AnimatorRuntime::NextExitTime(const AnimatorStateTransition& t, const Slot& slot) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    double len = StateLength(slot.state);
    const AnimationClip* clip = controller_->states[static_cast<std::size_t>(slot.state)].clip;
    bool loops = clip && clip->loop;
    if (loops && t.exitTime < 1.0f) {
        double k = std::floor(slot.time / len);
        double at = (k + t.exitTime) * len;
        // With length 2 and time 5, k is 2: an exit time of 0.75 gives 5.5, still ahead, while
        // 0.25 gives 4.5, already past, and moves one loop on to 6.5.
        if (at <= slot.time) at = (k + 1.0 + t.exitTime) * len;
        return at;
    }
    double at = static_cast<double>(t.exitTime) * len;
    return at > slot.time ? at : kNever;
}

// A negative destination is refused here, before StartTransition uses it to index the states.
bool AnimatorRuntime::Allowed(const AnimatorStateTransition& t) const {
    return t.destinationIndex >= 0 && ConditionsHold(t);
}

// Starts at most one transition, judged from current_. Callers make sure no fade is running and
// call again to follow a chain of immediate transitions.
bool AnimatorRuntime::TryStartTransition() {
    const AnimatorState& state = controller_->states[static_cast<std::size_t>(current_.state)];
    for (auto& t : controller_->anyStateTransitions) {
        // Without this, an any-state transition whose conditions stay true would keep restarting
        // its own destination.
        if (!t.canTransitionToSelf && t.destinationIndex == current_.state) continue;
        if (Allowed(t) && ExitReached(t, current_)) {
            StartTransition(t);
            return true;
        }
    }
    for (auto& t : state.transitions) {
        if (Allowed(t) && ExitReached(t, current_)) {
            StartTransition(t);
            return true;
        }
    }
    return false;
}

// Lowers the triggers before entering the state, so one trigger cannot drive a second transition
// later in the same update.
void AnimatorRuntime::StartTransition(const AnimatorStateTransition& t) {
    for (auto& c : t.conditions)
        if (c.parameterIndex >= 0 &&
            controller_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == PType::Trigger)
            values_[static_cast<std::size_t>(c.parameterIndex)].b = false;
    // The offset is a fraction of the destination's length: 0.25 into a 2 second clip starts at
    // 0.5 seconds.
    EnterState(t.destinationIndex, t.offset * StateLength(t.destinationIndex), t.duration);
}

// A duration of zero or less cuts straight over and drops any fade. Otherwise current_ goes on
// playing while next_ fades in.
void AnimatorRuntime::EnterState(int state, double time, float duration) {
    if (duration <= 0.0f) {
        current_ = Slot{state, time, true};
        next_ = Slot{};
        inTransition_ = false;
        return;
    }
    // Only CrossFade gets here during a fade, since Update looks for transitions only when none is
    // running.
    if (inTransition_) current_ = next_;  // a new fade starts from where the old one was going
    next_ = Slot{state, time, true};
    inTransition_ = true;
    transitionDuration_ = duration;
    transitionElapsed_ = 0;
}

// Moves a slot by clip seconds, already scaled by the state's speed, and collects the events on
// the way. A state without a clip still gathers time, so its exit times work.
void AnimatorRuntime::Advance(Slot& slot, double delta) {
    const AnimationClip* clip = controller_->states[static_cast<std::size_t>(slot.state)].clip;
    double to = slot.time + delta;
    if (clip) clip->CollectEvents(slot.time, to, slot.fresh, pending_);
    slot.time = to;
    // Later spans must not count the start moment again, or its events would fire twice.
    slot.fresh = false;
}

// Takes at most one transition per call and does not split the step at exit moments or at the end
// of a fade.
void AnimatorRuntime::UpdateBackwards(double delta) {
    Advance(current_, delta * StateSpeed(current_.state));
    if (inTransition_) {
        Advance(next_, delta * StateSpeed(next_.state));
        // delta is negative here, so subtracting it moves the fade forward while both clips run
        // backwards.
        transitionElapsed_ -= delta;
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            inTransition_ = false;
        }
    }
    if (!inTransition_) TryStartTransition();
}

// Spends the frame's time piece by piece: each pass of the loop plays up to the end of a fade, the
// next exit moment or the end of the time.
void AnimatorRuntime::Update(float deltaTime) {
    if (!controller_ || current_.state < 0) return;
    // The animator's speed scales fades as well as clips, while a state's own speed scales only
    // its clip.
    double remaining = static_cast<double>(deltaTime) * speed;
    if (remaining < 0) {
        UpdateBackwards(remaining);
    } else {
        // Counted over the whole update, so states linked by instant transitions cannot loop
        // forever.
        int taken = 0;
        while (!inTransition_ && taken < kMaxTransitionsPerUpdate && TryStartTransition()) ++taken;
        while (true) {
            if (inTransition_) {
                // With 0.1 of a 0.25 second fade done and 0.5 seconds remaining, the step is 0.15
                // and the other 0.35 plays in the destination.
                double step = std::min(remaining, transitionDuration_ - transitionElapsed_);
                if (step < 0) step = 0;
                Advance(current_, step * StateSpeed(current_.state));
                Advance(next_, step * StateSpeed(next_.state));
                transitionElapsed_ += step;
                remaining -= step;
                if (transitionElapsed_ < transitionDuration_) break;
                current_ = next_;
                next_ = Slot{};
                inTransition_ = false;
                while (!inTransition_ && taken < kMaxTransitionsPerUpdate && TryStartTransition()) ++taken;
                if (remaining <= 0) break;
                continue;
            }
            double stateSpeed = StateSpeed(current_.state);
            double delta = remaining * stateSpeed;
            // remaining is not negative here, so a positive delta means a positive stateSpeed and
            // the division below is sound. At the transition limit, the rest of the time plays in
            // the current state.
            if (delta > 0 && taken < kMaxTransitionsPerUpdate) {
                // The earliest exit time reached within this step, any-state transitions first on ties.
                const AnimatorStateTransition* best = nullptr;
                // The search ends where this step would end; an exit exactly there still counts,
                // through the equality test below.
                double bestAt = current_.time + delta;
                auto consider = [&](const AnimatorStateTransition& t, bool anyState) {
                    if (!t.hasExitTime || !Allowed(t)) return;
                    if (anyState && !t.canTransitionToSelf && t.destinationIndex == current_.state) return;
                    double at = NextExitTime(t, current_);
                    if (at < bestAt || (at == bestAt && !best)) {
                        best = &t;
                        bestAt = at;
                    }
                };
                for (auto& t : controller_->anyStateTransitions) consider(t, true);
                for (auto& t : controller_->states[static_cast<std::size_t>(current_.state)].transitions)
                    consider(t, false);
                if (best) {
                    // Converts clip time back to update time: an exit 1 clip second ahead at state
                    // speed 2 uses 0.5 seconds of the frame.
                    double used = (bestAt - current_.time) / stateSpeed;
                    Advance(current_, bestAt - current_.time);
                    remaining = std::max(0.0, remaining - used);
                    StartTransition(*best);
                    ++taken;
                    while (!inTransition_ && taken < kMaxTransitionsPerUpdate && TryStartTransition())
                        ++taken;
                    continue;
                }
            }
            Advance(current_, delta);
            break;
        }
    }
    // A state entered this update fires its events at its start time now.
    if (current_.fresh) Advance(current_, 0);
    if (inTransition_ && next_.fresh) Advance(next_, 0);

    if (pending_.empty()) return;
    // Handlers see a separate list, so one that swaps the controller, and so clears pending_
    // through Rebind, does not disturb the loop.
    std::swap(pending_, dispatching_);
    pending_.clear();
    if (handler_) {
        auto keepAlive = controller_;  // a handler may swap the controller
        for (const AnimationEvent* e : dispatching_) handler_(*e);
    }
    dispatching_.clear();
}

// Leaves parameters and raised triggers alone. Events at the start position wait for the next
// Update.
void AnimatorRuntime::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) return;
    int s = controller_->FindState(stateName);
    if (s < 0) {
        WarnOnce("state \"" + std::string(stateName) + "\" does not exist");
        return;
    }
    inTransition_ = false;
    next_ = Slot{};
    current_ = Slot{s, normalizedTime * StateLength(s), true};
}

// Ignores transition conditions and consumes no triggers.
void AnimatorRuntime::CrossFade(std::string_view stateName, float duration, float normalizedOffset) {
    if (!controller_) return;
    int s = controller_->FindState(stateName);
    if (s < 0) {
        WarnOnce("state \"" + std::string(stateName) + "\" does not exist");
        return;
    }
    EnterState(s, normalizedOffset * StateLength(s), duration);
}

AnimatorStateInfo AnimatorRuntime::Info(const Slot& slot) const {
    AnimatorStateInfo info;
    if (!controller_ || slot.state < 0) return info;
    const AnimatorState& s = controller_->states[static_cast<std::size_t>(slot.state)];
    double len = StateLength(slot.state);
    info.name = s.name;
    info.stateIndex = slot.state;
    info.normalizedTime = static_cast<float>(slot.time / len);
    info.length = static_cast<float>(len);
    info.speed = static_cast<float>(StateSpeed(slot.state));
    info.loop = s.clip && s.clip->loop;
    return info;
}

AnimatorStateInfo AnimatorRuntime::GetNextAnimatorStateInfo() const {
    return inTransition_ ? Info(next_) : AnimatorStateInfo{};
}

// Reads 0 outside a fade, so the current clip's weight of 1 minus progress comes out as 1.
float AnimatorRuntime::TransitionProgress() const {
    if (!inTransition_ || transitionDuration_ <= 0) return 0.0f;
    return static_cast<float>(std::min(1.0, transitionElapsed_ / transitionDuration_));
}

AnimatorClipInfo AnimatorRuntime::GetCurrentClipInfo() const {
    if (!controller_ || current_.state < 0) return {};
    return {controller_->states[static_cast<std::size_t>(current_.state)].clip, 1.0f - TransitionProgress()};
}

float AnimatorRuntime::GetClipLength(std::string_view clipName) const {
    if (!controller_) return 0.0f;
    float len = controller_->GetClipLength(clipName);
    // A negative length is how the controller reports a name it does not have.
    if (len < 0) {
        WarnOnce("clip \"" + std::string(clipName) + "\" is not played by this controller");
        return 0.0f;
    }
    return len;
}

// With 0.1 of a 0.4 second fade done, the weights are 0.75 and 0.25. An empty state still fills
// its entry, with a null clip, so callers must check for that.
int AnimatorRuntime::GetPlayingClips(PlayingClip out[2]) const {
    if (!controller_ || current_.state < 0) return 0;
    float w = TransitionProgress();
    const AnimationClip* c = controller_->states[static_cast<std::size_t>(current_.state)].clip;
    out[0] = {c, c ? c->LocalTime(current_.time) : 0.0f, inTransition_ ? 1.0f - w : 1.0f};
    if (!inTransition_) return 1;
    const AnimationClip* n = controller_->states[static_cast<std::size_t>(next_.state)].clip;
    out[1] = {n, n ? n->LocalTime(next_.time) : 0.0f, w};
    return 2;
}

}  // namespace engine
