/*
 * Builds animator controllers from design data or in code and turns the names in them into indices
 * and clip pointers. Parse reads a record; for a plain controller it also checks names and
 * resolves indices through ResolveIndices, leaving the clips to Link. An override controller holds
 * just its base's id and a clip map after Parse, and Link copies the base's content into it, swaps
 * the clips and resolves everything. MakeOverride does a similar swap in code on a copy of an
 * existing controller.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <string_view>
#include <unordered_set>

#include "engine/data/DataRegistry.h"

namespace engine {

// A linear search in which the first match wins; -1 means no state has the name.
int AnimatorController::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    // Fighters set their parameters by name every frame: the length and the first letter tell
    // most names apart without a compare.
    const std::size_t size = parameterName.size();
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string& name = parameters[i].name;
        // The size test guards the first-letter test: two empty names match without reading a
        // character that is not there.
        if (name.size() == size && (size == 0 || name[0] == parameterName[0]) && name == parameterName)
            return static_cast<int>(i);
    }
    return -1;
}

// The pointer refers into `states`, so it is valid only until that vector changes.
const AnimatorState* AnimatorController::State(std::string_view stateName) const {
    int i = FindState(stateName);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

std::vector<const AnimationClip*> AnimatorController::animationClips() const {
    std::vector<const AnimationClip*> out;
    for (auto& s : states) {
        if (!s.clip) continue;
        bool seen = false;
        // Clips are compared by pointer, so two different clips with the same name are both
        // listed.
        for (auto* c : out) seen = seen || c == s.clip;
        if (!seen) out.push_back(s.clip);
    }
    return out;
}

// Returning -1 keeps a missing clip distinct from one of length 0.
float AnimatorController::GetClipLength(std::string_view clipName) const {
    for (auto& s : states)
        if (s.clip && s.clip->name == clipName) return s.clip->length;
    return -1.0f;
}

// Problems are reported through `error` and checking goes on, so one run lists them all. The
// result is true only when nothing was reported.
bool AnimatorController::ResolveIndices(
    const std::function<void(const std::string&, const std::string&)>& error) {
    using T = AnimatorControllerParameterType;
    using M = AnimatorConditionMode;
    bool ok = true;
    auto fail = [&](const std::string& field, const std::string& message) {
        error(field, message);
        ok = false;
    };
    if (states.empty()) fail("states", "needs at least 1 entry, has 0");
    // An index out of range falls back to the first state without a complaint.
    if (defaultState < 0 || defaultState >= static_cast<int>(states.size())) defaultState = 0;

    // Each repeat of a name is reported once, however many times the name occurs.
    auto reportRepeats = [&](const auto& list, const char* field, const char* what) {
        // The set holds views into the list's own names, which stay unchanged during the check.
        // For the names a, b, a, a the complaints land on entries 2 and 3, not on the first a.
        std::unordered_set<std::string_view> seen;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!seen.insert(list[i].name).second)
                fail(std::string(field) + "[" + std::to_string(i) + "].name",
                     std::string("duplicate ") + what + " \"" + list[i].name + "\"");
    };
    reportRepeats(parameters, "parameters", "parameter");
    reportRepeats(states, "states", "state");

    // Shared by state and any-state transitions; `at` is the path of the transition, which
    // prefixes its error fields. An unknown destination leaves destinationIndex at -1, and the
    // conditions are still checked.
    auto resolveTransition = [&](AnimatorStateTransition& t, const std::string& at) {
        t.destinationIndex = FindState(t.destination);
        if (t.destinationIndex < 0) fail(at + ".to", "refers to the unknown state \"" + t.destination + "\"");
        // Since all conditions must hold, an empty list with no exit time would put no limit on
        // when the transition fires.
        if (!t.hasExitTime && t.conditions.empty())
            fail(at, "a transition needs an exitTime or at least one condition");
        for (std::size_t c = 0; c < t.conditions.size(); ++c) {
            auto& cond = t.conditions[c];
            std::string cat = at + ".conditions[" + std::to_string(c) + "]";
            cond.parameterIndex = FindParameter(cond.parameter);
            if (cond.parameterIndex < 0) {
                fail(cat + ".parameter", "refers to the unknown parameter \"" + cond.parameter + "\"");
                // Without a valid index the type lookup below would read outside `parameters`.
                continue;
            }
            T type = parameters[static_cast<std::size_t>(cond.parameterIndex)].type;
            bool fits = false;
            // A trigger can only be tested with If, a bool with If or IfNot, a float with Greater
            // or Less, and an int with the four comparisons. So "equals" on a float parameter is
            // reported at the condition's ".mode".
            switch (cond.mode) {
                case M::If:
                    fits = type == T::Bool || type == T::Trigger;
                    break;
                case M::IfNot:
                    fits = type == T::Bool;
                    break;
                case M::Greater:
                case M::Less:
                    fits = type == T::Float || type == T::Int;
                    break;
                case M::Equals:
                case M::NotEqual:
                    fits = type == T::Int;
                    break;
            }
            if (!fits)
                fail(cat + ".mode", "does not apply to the parameter \"" + cond.parameter + "\" of its type");
        }
    };
    for (std::size_t i = 0; i < states.size(); ++i) {
        auto& s = states[i];
        std::string at = "states[" + std::to_string(i) + "]";
        // Cleared first because the states of an override controller arrive with the indices its
        // base resolved.
        s.speedParameterIndex = -1;
        if (!s.speedParameter.empty()) {
            s.speedParameterIndex = FindParameter(s.speedParameter);
            if (s.speedParameterIndex < 0 ||
                parameters[static_cast<std::size_t>(s.speedParameterIndex)].type != T::Float) {
                fail(at + ".speedParameter", "must name a float parameter (\"" + s.speedParameter + "\")");
                // A parameter of the wrong type was found and has an index, so it is dropped here
                // to leave either a float parameter or -1.
                s.speedParameterIndex = -1;
            }
        }
        for (std::size_t k = 0; k < s.transitions.size(); ++k)
            resolveTransition(s.transitions[k], at + ".transitions[" + std::to_string(k) + "]");
    }
    // The path uses the data key "anyState" rather than the member's name, so that errors point at
    // the field in the file.
    for (std::size_t k = 0; k < anyStateTransitions.size(); ++k)
        resolveTransition(anyStateTransitions[k], "anyState[" + std::to_string(k) + "]");
    return ok;
}

namespace {

AnimatorStateTransition ReadTransition(DataReader& t) {
    AnimatorStateTransition tr;
    tr.destination = t.String("to");
    // The presence of the field decides, not its value: "exitTime": 1 makes the transition wait,
    // while leaving it out stores the same 1.0 with hasExitTime false.
    tr.hasExitTime = t.Has("exitTime");
    tr.exitTime = t.OptFloat("exitTime", 1.0f, 0.0f, 1e6f);
    tr.duration = t.OptFloat("duration", 0.0f, 0.0f, 3600.0f);
    tr.offset = t.OptFloat("offset", 0.0f, 0.0f, 1.0f);
    tr.canTransitionToSelf = t.OptBool("canTransitionToSelf", true);
    for (DataReader& c : t.OptList("conditions")) {
        AnimatorCondition cond;
        cond.parameter = c.String("parameter");
        // The position in the list is cast to the enum, so both must keep the same order: "less"
        // is entry 3 and Less has the value 3.
        cond.mode = static_cast<AnimatorConditionMode>(
            c.OptEnum("mode", {"if", "ifNot", "greater", "less", "equals", "notEqual"}, 0));
        cond.threshold = c.OptFloat("threshold", 0.0f);
        tr.conditions.push_back(std::move(cond));
    }
    return tr;
}

}  // namespace

AnimatorController AnimatorController::Parse(DataReader& r) {
    AnimatorController c;
    c.name = r.RecordId();
    if (r.Has("override")) {
        c.overrideOf = r.Ref("override", kType).id;
        // These fields are reported but not read; the states arrive from the base in Link.
        for (const char* field : {"parameters", "states", "anyState", "defaultState"})
            if (r.Has(field)) r.Error(field, "an override controller takes its states from its base");
        DataReader clips = r.OptObject("clips");
        if (clips.IsObject()) {
            for (const JsonMember& m : clips.Value().Members()) {
                AssetRef ref = clips.Ref(m.key, AnimationClip::kType);
                // An entry without a usable clip id is left out of the map, so it cannot blank a
                // state's clip later.
                if (!ref.id.empty()) c.clipOverrides[std::string(m.key)] = ref.id;
            }
        }
        // Returns before ResolveIndices, which would complain that there are no states yet.
        return c;
    }

    for (DataReader& p : r.OptList("parameters")) {
        AnimatorControllerParameter param;
        param.name = p.String("name");
        param.type = p.Enum("type", kAnimatorControllerParameterTypeNames);
        // The type must be read first, as it decides how "default" is read and which field
        // receives it.
        switch (param.type) {
            case AnimatorControllerParameterType::Float:
                param.defaultFloat = p.OptFloat("default", 0.0f);
                break;
            case AnimatorControllerParameterType::Int:
                param.defaultInt = p.OptInt("default", 0);
                break;
            case AnimatorControllerParameterType::Bool:
                param.defaultBool = p.OptBool("default", false);
                break;
            case AnimatorControllerParameterType::Trigger:
                if (p.Has("default")) p.Error("default", "a trigger starts unset");
                break;
        }
        c.parameters.push_back(std::move(param));
    }
    for (DataReader& s : r.List("states", 1)) {
        AnimatorState st;
        st.name = s.String("name");
        st.clipId = s.OptRef("clip", AnimationClip::kType).id;
        st.speed = s.OptFloat("speed", 1.0f, -100.0f, 100.0f);
        st.speedParameter = s.OptString("speedParameter", "");
        for (DataReader& t : s.OptList("transitions")) st.transitions.push_back(ReadTransition(t));
        c.states.push_back(std::move(st));
    }
    for (DataReader& t : r.OptList("anyState")) c.anyStateTransitions.push_back(ReadTransition(t));
    if (r.Has("defaultState")) {
        std::string def = r.String("defaultState");
        // This lookup needs `states` to be filled already. An unknown name is reported and
        // replaced by index 0, so that ResolveIndices and later code do not see -1.
        c.defaultState = c.FindState(def);
        if (c.defaultState < 0) {
            r.Error("defaultState", "refers to the unknown state \"" + def + "\"");
            c.defaultState = 0;
        }
    }
    c.ResolveIndices([&](const std::string& field, const std::string& message) { r.Error(field, message); });
    return c;
}

// Links the base first by recursion, so chains of overrides work whatever order the records are
// linked in. linked_ makes a second call return at once, and linking_ marks a controller whose
// linking is still under way. If A overrides B and B overrides A, Link(A) calls Link(B), which
// calls Link(A) again and finds linking_ set, so the cycle is reported instead of recursing
// forever.
void AnimatorController::Link(AnimatorController& c, DataLinkContext& ctx) {
    if (c.linked_) return;
    if (c.linking_) {
        ctx.Error("override", "the chain of override controllers comes back to \"" + c.name + "\"");
        return;
    }
    c.linking_ = true;
    if (!c.overrideOf.empty()) {
        AnimatorController* base = ctx.Mutable<AnimatorController>(kType, c.overrideOf);
        if (base) {
            std::string baseFile = ctx.registry().FileOf(kType, c.overrideOf);
            // Errors found in the base go to the same list but carry the base's own file and id.
            DataLinkContext baseCtx(ctx.registry(), baseFile, c.overrideOf, ctx.Errors());
            Link(*base, baseCtx);
        }
        // A base that is part of a cycle is not linked yet, so nothing is copied from it.
        if (base && base->linked_) {
            for (auto& [from, to] : c.clipOverrides) {
                (void)to;
                bool used = false;
                // The base's clip ids already include its own replacements. If the base swapped
                // "jab" for "rage_jab", an override of it must name "rage_jab"; naming "jab" is
                // reported as unused.
                for (auto& s : base->states) used = used || s.clipId == from;
                if (!used)
                    ctx.Error("clips." + from,
                              "the base controller \"" + base->name + "\" plays no clip \"" + from + "\"");
            }
            // These are copies, so the changes to clip ids below leave the base as it is.
            c.parameters = base->parameters;
            c.states = base->states;
            c.anyStateTransitions = base->anyStateTransitions;
            c.defaultState = base->defaultState;
            // Only the ids change here. The clip pointers still come from the base until Resolve
            // looks them up again.
            for (auto& s : c.states)
                if (auto it = c.clipOverrides.find(s.clipId); it != c.clipOverrides.end())
                    s.clipId = it->second;
        }
    }
    DataRegistry& data = ctx.registry();
    // Clips are looked up for both kinds of controller. Indices are resolved here for overrides,
    // whose states have only just been copied in.
    c.Resolve([&](const std::string& id) { return data.Find<AnimationClip>(AnimationClip::kType, id); },
              [&](const std::string& field, const std::string& message) { ctx.Error(field, message); },
              /*indices=*/!c.overrideOf.empty());  // plain controllers were checked when parsed
    c.linking_ = false;
    // Set even after errors, so that linking again does not report them twice.
    c.linked_ = true;
}

std::shared_ptr<AnimatorController> AnimatorController::MakeOverride(
    const AnimatorController& base, std::string name,
    const std::vector<std::pair<std::string, const AnimationClip*>>& replacements) {
    // Copying the base keeps its state order, so the resolved transition and parameter indices
    // stay valid in the new controller.
    auto c = std::make_shared<AnimatorController>(base);
    c->name = std::move(name);
    c->overrideOf = base.name;
    for (auto& s : c->states) {
        for (auto& [from, clip] : replacements) {
            // Replacements match on the clip's name, whereas the data path in Link matches on clip
            // ids. States without a clip are skipped.
            if (s.clip && s.clip->name == from) {
                c->clipOverrides[from] = clip ? clip->name : "";
                // A null replacement turns the state into an empty one with no clip and an empty
                // id. The pointer is not owned, so the clip must outlive the controller.
                s.clip = clip;
                s.clipId = clip ? clip->name : "";
            }
        }
    }
    return c;
}

void AnimatorController::Register(DataRegistry& data) {
    // Hands Parse and Link to the registry as separate steps, because references to clips and base
    // controllers need the other records to be present.
    data.RegisterType<AnimatorController>(kType, "animation", "controllers", &AnimatorController::Parse,
                                          &AnimatorController::Link);
}

}  // namespace engine
