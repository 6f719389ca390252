/*
 * Loads the clips a fighter's action times itself by, in two passes. Parse reads a record and
 * keeps only the ids in sourceIds; Link then turns them into clip pointers, builds the retimed
 * combo steps and checks the records named by the controller's clip events. Register ties both
 * passes to the type, and Find looks the records up. Link carries on after a bad entry, so one
 * load can report several errors.
 */
#include "combat/animation/ActionClips.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace {

// Parse reads these names as record fields and SingleClipField maps them to members. A name added
// only here would be read but never stored.
const char* const kSingleClips[] = {
    "itemAttackClip", "jumpAttackClip", "chargeAttackClip", "dashAttackClip", "grabAttackClip",
    "grabThrowClip",  "pickUpClip",     "throwItemClip",    "getUpClip",      "specialAttackClip"};

// Returns the address of the member, so that Link can assign through it, or null for a name it
// does not know.
const engine::AnimationClip** SingleClipField(ActionClips& c, const std::string& field) {
    if (field == "itemAttackClip") return &c.itemAttackClip;
    if (field == "jumpAttackClip") return &c.jumpAttackClip;
    if (field == "chargeAttackClip") return &c.chargeAttackClip;
    if (field == "dashAttackClip") return &c.dashAttackClip;
    if (field == "grabAttackClip") return &c.grabAttackClip;
    if (field == "grabThrowClip") return &c.grabThrowClip;
    if (field == "pickUpClip") return &c.pickUpClip;
    if (field == "throwItemClip") return &c.throwItemClip;
    if (field == "getUpClip") return &c.getUpClip;
    if (field == "specialAttackClip") return &c.specialAttackClip;
    return nullptr;
}

// The record type an event's argument names, by the facade method the event calls.
const char* EventRecordType(const std::string& function) {
    // A function that is not in this table gives null, and CheckControllerEvents then passes over
    // the event.
    static const std::pair<const char*, const char*> kinds[] = {
        {"ActivateAttack", "AttackHitValues"},
        {"PlayAudio", "sound"},
        {"StartContinuousMovement", "continuousMovement"},
        {"FadeIn", "fadeOption"},
        {"FadeOut", "fadeOption"},
        {"SetFlair", "flair"},
        {"InstantiateFlippableObject", "flippableObject"},
    };
    for (const auto& [f, type] : kinds)
        if (function == f) return type;
    return nullptr;
}

void CheckControllerEvents(const ActionClips& c, engine::DataLinkContext& ctx) {
    const auto* controller = ctx.registry().Find<engine::AnimatorController>(
        engine::AnimatorController::kType, c.sourceIds.animatorController);
    if (!controller) return;  // reported by the reader
    for (const engine::AnimatorState& state : controller->states) {
        const auto* source =
            ctx.registry().Find<engine::AnimationClip>(engine::AnimationClip::kType, state.clipId);
        if (!source) continue;
        for (std::size_t i = 0; i < source->events.size(); ++i) {
            const engine::AnimationEvent& e = source->events[i];
            const char* type = EventRecordType(e.functionName);
            // A type that is not registered has no records to compare with, so its events are
            // skipped, not reported.
            if (!type || !ctx.registry().IsRegistered(type)) continue;
            // Stays empty when the argument is neither a string nor an asset reference, and the
            // event then counts as naming nothing.
            std::string id;
            if (const auto* s = std::get_if<std::string>(&e.arg))
                id = *s;
            else if (const auto* ref = std::get_if<engine::AssetRef>(&e.arg))
                id = ref->id;
            const std::string where =
                "animatorController (clip \"" + source->name + "\", events[" + std::to_string(i) + "])";
            if (id.empty()) {
                // A sound may be left out (it then plays nothing); the others need their record.
                if (e.functionName != "PlayAudio") ctx.Error(where, e.functionName + " names no " + type);
                continue;
            }
            if (!ctx.registry().Contains(type, id))
                ctx.Error(where, e.functionName + " names the unknown " + type + " \"" + id + "\"");
        }
    }
}

ActionClips Parse(engine::DataReader& r) {
    ActionClips c;
    c.id = r.RecordId();
    c.sourceIds.animatorController = r.Ref("animatorController", engine::AnimatorController::kType).id;
    for (engine::DataReader& a : r.List("attackClips", 1)) {
        c.sourceIds.attackClips.push_back(a.Ref("clip", engine::AnimationClip::kType).id);
        // One count is pushed for each clip, 0 when left out, so both lists share an index. Link
        // relies on that.
        c.sourceIds.targetFrameCounts.push_back(a.OptInt("targetFrameCount", 0, 0, 10000));
    }
    for (const char* field : kSingleClips) {
        const engine::AssetRef ref = r.OptRef(field, engine::AnimationClip::kType);
        // A field left out never enters singles, so its member stays null after linking.
        if (!ref.id.empty()) c.sourceIds.singles.emplace_back(field, ref.id);
    }
    engine::DataReader down = r.OptObject("downClip");
    // The clip is required only when downClip is present. Otherwise its id stays empty and Link
    // leaves the modifier without a clip.
    if (r.Has("downClip")) {
        c.sourceIds.downClip = down.Ref("clip", engine::AnimationClip::kType).id;
        c.mDownClip.desiredDuration = down.OptFloat("desiredDuration", -1.0f, -1.0f, 60.0f);
    }
    return c;
}

void Link(ActionClips& c, engine::DataLinkContext& ctx) {
    auto clip = [&](const std::string& id) {
        return ctx.registry().Find<engine::AnimationClip>(engine::AnimationClip::kType, id);
    };
    // Both lists are emptied first, so linking the same record again does not add its steps twice.
    c.attackClips.clear();
    c.mAttackClips.clear();
    for (std::size_t i = 0; i < c.sourceIds.attackClips.size(); ++i) {
        const engine::AnimationClip* source = clip(c.sourceIds.attackClips[i]);
        // A skipped clip moves later steps up: if the first of three is unknown, the second lands
        // at position 0. The index i therefore fits sourceIds only, not the lists being built.
        if (!source) continue;  // the reader has reported the unknown id
        c.attackClips.push_back(source);
        ModifiedClip m(source);
        // An authored count such as 8 replaces the one the step got from its source; 0 keeps that
        // one.
        if (c.sourceIds.targetFrameCounts[i] > 0) m.targetFrameCount = c.sourceIds.targetFrameCounts[i];
        if (m.targetFrameCount <= 0)
            ctx.Error("attackClips[" + std::to_string(i) + "]", "the clip has no frames to retime");
        // A combo step that never calls its hit query can never land.
        bool hits = false;
        for (const auto& e : source->events) hits = hits || e.functionName == "ActivateAttack";
        if (!hits)
            ctx.Error("attackClips[" + std::to_string(i) + "]",
                      "clip \"" + source->name + "\" has no ActivateAttack event");
        c.mAttackClips.push_back(m);
    }
    // An id that is not found stores null in its member, so users of these clips must check for
    // it.
    for (const auto& [field, id] : c.sourceIds.singles)
        if (const engine::AnimationClip** slot = SingleClipField(c, field)) *slot = clip(id);
    if (!c.sourceIds.downClip.empty()) c.mDownClip.animationClip = clip(c.sourceIds.downClip);
    CheckControllerEvents(c, ctx);
}

}  // namespace

// Rebuilds each step from its source clip alone, so frame counts set by Link are lost.
void ActionClips::CopyAttackClipsToModified() {
    mAttackClips.clear();
    for (const auto* clip : attackClips) mAttackClips.emplace_back(clip);
}

void ActionClips::Register(engine::DataRegistry& data) {
    data.RegisterType<ActionClips>(kType, "combat/action_clips.json", "actionClips", &Parse, &Link);
}

const ActionClips* ActionClips::Find(const std::string& id, const engine::DataRegistry& data) {
    const auto* c = data.Find<ActionClips>(kType, id);
    if (!c) engine::Log::Warning("Action clips \"" + id + "\" are not in data/combat/action_clips.json");
    return c;
}

const ActionClips* ActionClips::Find(const std::string& id) {
    return Find(id, engine::DataRegistry::Main());
}
