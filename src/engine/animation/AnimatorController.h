#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/data/EnumNames.h"

namespace engine {

class DataReader;
class DataRegistry;
class DataLinkContext;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
inline constexpr auto kAnimatorControllerParameterTypeNames =
    MakeEnumNames<AnimatorControllerParameterType>("float", "int", "bool", "trigger");

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is not set
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equal to threshold
    NotEqual,  // int not equal to threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
    int parameterIndex = -1;  // resolved when the controller links
};

struct AnimatorStateTransition {
    std::string destination;
    int destinationIndex = -1;                  // resolved when the controller links
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1.0f;            // normalised time of the source state
    float duration = 0.0f;            // cross-fade in seconds; 0 switches at once
    float offset = 0.0f;              // normalised time the destination starts at
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    std::string clipId;                   // "" for an empty state (length 1 s, no tracks)
    const AnimationClip* clip = nullptr;  // resolved when the controller links
    float speed = 1.0f;
    std::string speedParameter;  // optional float parameter multiplying speed
    int speedParameterIndex = -1;
    std::vector<AnimatorStateTransition> transitions;
};

// An animator controller (design data, type "animatorController", data/animation/*.json, section
// "controllers"): parameters, states playing clips, transitions and a default state.
//
//   { "id": "hero",
//     "parameters": [ {"name": "attack", "type": "trigger"}, {"name": "movement speed", "type": "int"},
//                     {"name": "blocking", "type": "bool", "default": false}, {"name": "knock up timer", "type": "float"} ],
//     "defaultState": "idle",
//     "states": [
//       { "name": "idle", "clip": "hero_idle", "speed": 1,
//         "transitions": [ {"to": "run", "conditions": [ {"parameter": "movement speed", "mode": "greater", "threshold": 1} ]},
//                          {"to": "jab", "conditions": [ {"parameter": "attack"} ], "duration": 0} ] },
//       { "name": "jab", "clip": "hero_jab", "transitions": [ {"to": "idle", "exitTime": 1} ] } ],
//     "anyState": [ {"to": "death", "conditions": [ {"parameter": "death"}], "canTransitionToSelf": false} ] }
//
// A condition's mode is "if" (default), "ifNot", "greater", "less", "equals" or "notEqual". A transition
// with "exitTime" waits for that normalised time; one without needs conditions. The default state
// is the first state when not named.
//
// An override controller replaces some clips of a base controller and shares the rest:
//
//   { "id": "hero_rage", "override": "hero", "clips": { "hero_jab": "hero_rage_jab" } }
class AnimatorController {
public:
    static constexpr const char* kType = "animatorController";

    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    int defaultState = 0;

    // For override controllers: the base's id and the replaced clips (base clip id -> clip id).
    std::string overrideOf;
    std::map<std::string, std::string> clipOverrides;

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view parameterName) const;
    const AnimatorState* State(std::string_view stateName) const;
    // Every distinct clip the states play, in state order.
    std::vector<const AnimationClip*> animationClips() const;
    // Length of the clip of that name among animationClips(); -1 when none has that name.
    float GetClipLength(std::string_view clipName) const;

    // Checks names and resolves indices; `clipLookup` finds clips by id. Complaints go to `error`
    // as (field path, message). Used by the data link step and by controllers built in code.
    template <class ClipLookup, class ErrorFn>
    bool Resolve(ClipLookup&& clipLookup, ErrorFn&& error, bool indices = true);

    // A controller built in code that replaces clips of `base` (by clip name) and shares the rest.
    static std::shared_ptr<AnimatorController> MakeOverride(
        const AnimatorController& base, std::string name,
        const std::vector<std::pair<std::string, const AnimationClip*>>& replacements);

    static AnimatorController Parse(DataReader& r);
    static void Link(AnimatorController& controller, DataLinkContext& ctx);
    static void Register(DataRegistry& data);

private:
    bool ResolveIndices(const std::function<void(const std::string&, const std::string&)>& error);
    bool linked_ = false;
    bool linking_ = false;
};

template <class ClipLookup, class ErrorFn>
bool AnimatorController::Resolve(ClipLookup&& clipLookup, ErrorFn&& error, bool indices) {
    bool ok = true;
    for (std::size_t i = 0; i < states.size(); ++i) {
        auto& s = states[i];
        if (s.clipId.empty()) {
            s.clip = nullptr;
            continue;
        }
        s.clip = clipLookup(s.clipId);
        if (!s.clip) {
            error("states[" + std::to_string(i) + "].clip",
                  "refers to the unknown animationClip \"" + s.clipId + "\"");
            ok = false;
        }
    }
    if (!indices) return ok;
    return ResolveIndices(error) && ok;
}

}  // namespace engine
