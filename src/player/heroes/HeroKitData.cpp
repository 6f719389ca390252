/*
 * Turns hero kit records into HeroKitData in two passes. Parse copies one record's numbers and ids
 * into the struct, leaving the defaults where a field is absent. Link runs with the registry at
 * hand and turns attack, clip and movement ids into pointers, so those pointers stay null until it
 * has run. Projectile ids stay strings: Link checks their kind and stores nothing for them.
 * Register hands both functions to the registry, and Find looks a kit up by its id.
 */
#include "player/heroes/HeroKitData.h"

#include <string>

#include "combat/fighter/ContinuousMovementData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/projectiles/ProjectileData.h"
#include "engine/animation/AnimationClip.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

// Optional sections are guarded by Has, so a hero without one keeps that part's defaults and,
// where the part has one, a false present flag. Inside a section the attack or projectile is read
// with Ref, not OptRef, so a section cannot leave it out as it can its numbers.
HeroKitData Parse(engine::DataReader& r) {
    HeroKitData d;
    d.id = r.RecordId();
    for (engine::DataReader c : r.OptList("specialClips")) {
        HeroKitData::Clip clip;
        clip.clipId = c.Ref("clip", engine::AnimationClip::kType).id;
        // The -1 default stands for the clip's own length, so a written length and an absent one
        // stay distinguishable.
        clip.desiredDuration = c.OptFloat("desiredDuration", -1.0f);
        d.specialClips.push_back(clip);
    }
    // The lower bound keeps zero out: the swap-in run divides frame time by a duration of this
    // name.
    d.swapLerpDuration = r.OptFloat("swapLerpDuration", d.swapLerpDuration, 0.01f, 10.0f);
    if (r.Has("beam")) {
        engine::DataReader b = r.Object("beam");
        d.beam.present = true;
        d.beam.attackId = b.Ref("attack", AttackHitValues::kType).id;
        d.beam.growth = b.OptVector2("growth", d.beam.growth);
        // A beam with growth [0, 1] would never get longer along x, so zero is reported as well as
        // a negative value. The default of [1, 0] passes.
        if (d.beam.growth.x <= 0.0f) b.Error("growth", "must grow along x");
        d.beam.maxXLength = b.OptFloat("maxXLength", d.beam.maxXLength, 0.0f);
        d.beam.resetXLength = b.OptFloat("resetXLength", d.beam.resetXLength, 0.0f);
        d.beam.duration = b.OptFloat("duration", d.beam.duration, 0.0f);
        d.beam.height = b.OptFloat("height", d.beam.height, 0.0f);
    }
    if (r.Has("longArm")) {
        engine::DataReader a = r.Object("longArm");
        d.longArm.present = true;
        d.longArm.speed = a.OptFloat("speed", d.longArm.speed, 0.01f);
        d.longArm.maxLength = a.OptFloat("maxLength", d.longArm.maxLength, 0.0f);
        d.longArm.fistAttackId = a.Ref("fistAttack", AttackHitValues::kType).id;
    }
    if (r.Has("fists")) {
        engine::DataReader f = r.Object("fists");
        // Fists has no present flag; without this section its angles stay empty.
        d.fists.angles = f.FloatList("angles", 1);
        d.fists.speed = f.OptFloat("speed", d.fists.speed, 0.01f);
        d.fists.maxLength = f.OptFloat("maxLength", d.fists.maxLength, 0.0f);
        d.fists.attackId = f.Ref("attack", AttackHitValues::kType).id;
    }
    if (r.Has("burstTimes")) d.burstTimes = r.FloatList("burstTimes");
    // Runs over an empty list when the field is absent. The times count from the special's start,
    // so 0 is accepted and -0.1 is reported.
    for (float t : d.burstTimes)
        if (t < 0.0f) r.Error("burstTimes", "a fist burst cannot come before the special");
    d.runMovementId = r.OptRef("run", ContinuousMovementData::kType).id;
    // List position is the punch type: entry 0 is the red punch and entry 1 the blue, matching
    // MayorPunchType. Swapping the entries swaps the punches.
    if (r.Has("punches")) {
        for (engine::DataReader& p : r.List("punches", 2)) d.punchProjectileIds.push_back(p.AsString());
    }
    // Both skills share one shape, so one reader fills either. A section that gives nothing but
    // its projectile yields one copy with no cooldown, and count is bounded to 1 through 20.
    auto fanSkill = [&r](const char* field, HeroKitData::FanSkill& out) {
        if (!r.Has(field)) return;
        engine::DataReader s = r.Object(field);
        out.present = true;
        out.projectileId = s.Ref("projectile", ProjectileData::kType).id;
        out.count = s.OptInt("count", out.count, 1, 20);
        out.cooldown = s.OptFloat("cooldown", out.cooldown, 0.0f);
    };
    fanSkill("fanSkill", d.fanSkill);
    fanSkill("twisterSkill", d.twisterSkill);
    if (r.Has("pupa")) {
        engine::DataReader p = r.Object("pupa");
        d.pupa.present = true;
        d.pupa.blastId = p.Ref("blast", AttackHitValues::kType).id;
        d.pupa.activationTime = p.OptFloat("activationTime", d.pupa.activationTime, 0.0f);
        d.pupa.blinkingDuration = p.OptFloat("blinkingDuration", d.pupa.blinkingDuration, 0.0f);
        d.pupa.blastSize = p.OptVector2("blastSize", d.pupa.blastSize);
    }
    d.smokeProjectileId = r.OptRef("smoke", ProjectileData::kType).id;
    return d;
}

// Takes the record by reference because the pointers are written back into it. A new id field that
// needs a pointer has to be read in Parse and resolved here.
void Link(HeroKitData& d, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    // An absent section leaves its id empty. Returning null for that skips a lookup that could not
    // name a record.
    auto hits = [&](const std::string& id) {
        return id.empty() ? nullptr : registry.Find<AttackHitValues>(AttackHitValues::kType, id);
    };
    for (HeroKitData::Clip& c : d.specialClips)
        c.clip = registry.Find<engine::AnimationClip>(engine::AnimationClip::kType, c.clipId);
    d.beam.attack = hits(d.beam.attackId);
    d.longArm.fistAttack = hits(d.longArm.fistAttackId);
    d.fists.attack = hits(d.fists.attackId);
    // Checks the kind and nothing else. An id the registry does not find gives a null p and passes
    // without an error from this lambda; a found projectile of another kind is reported under the
    // given field name.
    auto projectileOf = [&](const std::string& id, ProjectileData::Kind kind, const std::string& field,
                            const char* kindName) {
        const ProjectileData* p = registry.Find<ProjectileData>(ProjectileData::kType, id);
        if (p && p->kind != kind) ctx.Error(field, "projectile \"" + id + "\" is not a " + kindName);
    };
    if (!d.smokeProjectileId.empty())
        projectileOf(d.smokeProjectileId, ProjectileData::Kind::SECOND_HAND_SMOKE, "smoke",
                     "SECOND_HAND_SMOKE");
    // The index goes into the field name, so a wrong second punch is reported as "punches[1]".
    for (std::size_t i = 0; i < d.punchProjectileIds.size(); ++i)
        projectileOf(d.punchProjectileIds[i], ProjectileData::Kind::SECOND_HAND_SMOKE,
                     "punches[" + std::to_string(i) + "]", "SECOND_HAND_SMOKE");
    // Both are summoning skills whose summons the hero launches: a summon without a fan would
    // stand where it was made.
    if (d.fanSkill.present)
        projectileOf(d.fanSkill.projectileId, ProjectileData::Kind::CRIZY_FAN_ACCELERATED,
                     "fanSkill.projectile", "CRIZY_FAN_ACCELERATED");
    if (d.twisterSkill.present)
        projectileOf(d.twisterSkill.projectileId, ProjectileData::Kind::CRIZY_FAN_ACCELERATED,
                     "twisterSkill.projectile", "CRIZY_FAN_ACCELERATED");
    d.pupa.blast = hits(d.pupa.blastId);
    // The run movement is optional: without an id runMovement stays null, so code that uses it has
    // to check.
    if (!d.runMovementId.empty())
        d.runMovement = registry.Find<ContinuousMovementData>(ContinuousMovementData::kType, d.runMovementId);
}

}  // namespace

const HeroKitData* HeroKitData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<HeroKitData>(kType, id);
}

void HeroKitData::Register(engine::DataRegistry& data) {
    data.RegisterType<HeroKitData>(kType, "combat/player_fighters.json", "heroKits", &Parse, &Link);
}
