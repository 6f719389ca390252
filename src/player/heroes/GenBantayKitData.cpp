/*
 * Turns a JSON record into settings for the hero's action in three steps: Parse reads ids and
 * numbers, Link resolves the ids to pointers through the registry, and ApplyTo puts the result on
 * an action. Register ties Parse and Link to the record type, so it has to run before Find can
 * return a record. The action receives plain pointers to clips and flairs, which therefore have to
 * outlive it.
 */
#include "player/heroes/GenBantayKitData.h"

#include "combat/feedback/GameFlairValuesContainer.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataRegistry.h"
#include "player/heroes/GenBantayAction.h"

namespace {

// Keeps the clips in file order, which matters because the special's end is timed by position. A
// clip without a duration gets -1, and its pointer stays null until Link.
std::vector<GenBantayKitData::TimedClip> ReadClips(engine::DataReader& r, std::string_view key) {
    std::vector<GenBantayKitData::TimedClip> clips;
    for (engine::DataReader& c : r.List(key, 3))
        clips.push_back(
            {c.Ref("clip", engine::AnimationClip::kType).id, c.OptFloat("desiredDuration", -1.0f)});
    return clips;
}

GenBantayKitData Parse(engine::DataReader& r) {
    GenBantayKitData d;
    d.id = r.RecordId();
    d.rageAnimatorControllerId = r.Ref("rageAnimatorController", engine::AnimatorController::kType).id;
    d.specialClips = ReadClips(r, "specialClips");
    d.rageSpecialClips = ReadClips(r, "rageSpecialClips");
    d.rageAttackClipIds = r.StringList("rageAttackClips", 2);
    // Together with the minimum of 2 above, this makes the count exact: three ids are reported
    // here.
    if (d.rageAttackClipIds.size() > 2) r.Error("rageAttackClips", "the rage combo has two steps");
    d.lifeStealVFX = r.OptString("lifeStealVFX");
    d.wallHitFlairIds = r.StringList("wallHitFlairs");
    d.rageModeDuration = r.OptFloat("rageModeDuration", 10.0f, 0.0f);
    // A percentage of maximum HP, so its range ends at 100: at 50, a hero with 200 HP can heal 100
    // in one rage.
    d.maxLifeRegenPerBurst = r.OptFloat("maxLifeRegenPerBurst", 50.0f, 0.0f, 100.0f);
    d.lifeStealPercent = r.OptFloat("lifeStealPercent", 10.0f, 0.0f);
    return d;
}

void Link(GenBantayKitData& d, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    auto clip = [&](const std::string& id) {
        return registry.Find<engine::AnimationClip>(engine::AnimationClip::kType, id);
    };
    for (auto* set : {&d.specialClips, &d.rageSpecialClips})
        for (GenBantayKitData::TimedClip& c : *set) c.clip = clip(c.clipId);
    // Emptied first so that linking the same record again does not double the list.
    d.rageAttackClips.clear();
    for (const std::string& id : d.rageAttackClipIds) {
        const engine::AnimationClip* c = clip(id);
        if (!c) ctx.Error("rageAttackClips", "no clip \"" + id + "\"");
        // A missing clip is reported but its null is still stored, so index 1 remains the second
        // step even when the first was not found.
        d.rageAttackClips.push_back(c);
    }
    d.wallHitFlairs.clear();
    for (const std::string& id : d.wallHitFlairIds) {
        const auto* f = registry.Find<GameFlairValuesContainer>(GameFlairValuesContainer::kType, id);
        if (!f) ctx.Error("wallHitFlairs", "no flair \"" + id + "\"");
        d.wallHitFlairs.push_back(f);
    }
}

}  // namespace

MultiAnimationClipModifier GenBantayKitData::ClipSet(const std::vector<TimedClip>& clips) {
    MultiAnimationClipModifier set;
    for (const TimedClip& c : clips) set.clips.push_back({c.clip, c.desiredDuration});
    return set;
}

void GenBantayKitData::ApplyTo(GenBantayAction& action) const {
    action.mClipSpecialAttack = ClipSet(specialClips);
    action.mClipSpecialAttackRage = ClipSet(rageSpecialClips);
    action.rageAttackClips = rageAttackClips;
    action.lifeStealVFX = engine::Template(lifeStealVFX);
    action.onChargeWallHitEffects.clear();
    // Missing flairs are dropped here, unlike rage clips: they have no positions to keep, and the
    // action's list then holds no nulls.
    for (const GameFlairValuesContainer* f : wallHitFlairs)
        if (f) action.onChargeWallHitEffects.push_back(f);
    action.rageModeDuration = rageModeDuration;
    action.maxLifeRegenPerBurst = maxLifeRegenPerBurst;
    action.lifeStealPercent = lifeStealPercent;
}

const GenBantayKitData* GenBantayKitData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<GenBantayKitData>(kType, id);
}

void GenBantayKitData::Register(engine::DataRegistry& data) {
    data.RegisterType<GenBantayKitData>(kType, "combat/player_fighters.json", "genBantayKits", &Parse, &Link);
}
