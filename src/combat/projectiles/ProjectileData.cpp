/*
 * Reads projectile records and resolves what they refer to. Parsing picks the kind first, because
 * the kind decides which other fields are read and which defaults and limits apply; fields of
 * other kinds keep their struct defaults. Linking then fills the sprite, curve and attack pointers
 * from the stored ids, so those pointers are usable only after it has run.
 */
#include "combat/projectiles/ProjectileData.h"

#include "combat/fighter/FighterMotionData.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace {

ProjectileData Parse(engine::DataReader& r) {
    using K = ProjectileData::Kind;
    ProjectileData d;
    d.id = r.RecordId();
    // The result is cast straight to Kind, so the names must stand in the order of the enum's
    // values, from THROWN_ITEM at 0 to CRIZY_FAN_ACCELERATED at 7. A new kind belongs at the same
    // place in both lists.
    d.kind =
        static_cast<K>(r.Enum("kind", {"THROWN_ITEM", "HORIZONTAL", "VERTICAL", "HOMING", "ACCELERATED",
                                       "SECOND_HAND_SMOKE", "CRIZY_FAN_HOMING", "CRIZY_FAN_ACCELERATED"}));
    d.spriteId = r.Ref("sprite", engine::SpriteRegistry::kType).id;
    d.markerSpriteId = r.OptRef("markerSprite", engine::SpriteRegistry::kType).id;
    d.size = r.OptVector2("size", d.size);
    if (d.size.x <= 0.0f || d.size.y <= 0.0f) r.Error("size", "must be above 0 on both axes");

    // Only the plain steering kinds carry no blow of their own. The smoke punch and both fans
    // count as damaging, so they need an attack and hit tags as well.
    const bool damaging = d.kind != K::HOMING && d.kind != K::ACCELERATED;
    if (damaging) {
        // Has is asked first because Find's result is dereferenced. A missing attack takes the
        // other branch, where Ref demands it.
        if (r.Has("attack") && r.Value().Find("attack")->IsObject()) {
            engine::DataReader a = r.Object("attack");
            // Held by shared_ptr so that copies of the record share one attack at one address; the
            // plain attack pointer set in Link stays valid in them.
            d.inlineAttack = std::make_shared<AttackHitValues>(AttackHitValues::Read(a));
        } else {
            d.attackId = r.Ref("attack", AttackHitValues::kType).id;
        }
        d.hitTags = r.StringList("hitTags", 1);
    }
    switch (d.kind) {
        case K::SECOND_HAND_SMOKE:
            d.spawnOffset = r.OptVector2("spawnOffset", d.spawnOffset);
            d.randomSpawnOffset = r.OptBool("randomSpawnOffset", false);
            // Must follow the read of spawnOffset, which is its default: an offset of [1, 0] with
            // no maximum given makes both [1, 0].
            d.spawnMaxOffset = r.OptVector2("spawnMaxOffset", d.spawnOffset);
            d.destroyOnEnd = r.OptBool("destroyOnEnd", true);
            [[fallthrough]];
        case K::THROWN_ITEM:
            d.throwDistance = r.OptFloat("throwDistance", 1.0f, 0.0f, 100.0f);
            d.throwDuration = r.OptFloat("throwDuration", 1.0f, 0.01f, 60.0f);
            d.isObstacleColliding = r.OptBool("isObstacleColliding", true);
            d.canCollide = r.OptBool("canCollide", true);
            break;
        case K::HORIZONTAL:
            d.speed = r.OptFloat("speed", 10.0f, 0.0f, 1000.0f);
            d.xForwardOffset = r.OptFloat("xForwardOffset", 0.3f, -10.0f, 10.0f);
            d.maxTimeToLive = r.OptFloat("maxTimeToLive", 5.0f, 0.01f, 600.0f);
            d.destroyOnHit = r.OptBool("destroyOnHit", true);
            d.isShell = r.OptBool("isShell", false);
            break;
        case K::VERTICAL:
            // The default is the kind's own: 5 here, 10 for a horizontal shot and 1 for a homing
            // one. The lower limit keeps a vertical shot from standing still.
            d.speed = r.OptFloat("speed", 5.0f, 0.01f, 1000.0f);
            d.yLaunchOffset = r.OptFloat("yLaunchOffset", 0.6f, -10.0f, 10.0f);
            d.maxYVanishingOffset = r.OptFloat("maxYVanishingOffset", 1.0f, 0.0f, 100.0f);
            d.canHitHeight = r.OptFloat("canHitHeight", 1.0f, 0.0f, 100.0f);
            // Equal heights are accepted: with canHitHeight 1, a landOffset of 1 passes and 1.5 is
            // reported.
            d.landOffset = r.OptFloat("landOffset", 0.0f, -10.0f, 100.0f);
            // Landing first would skip the hit.
            if (d.landOffset > d.canHitHeight) r.Error("landOffset", "must not be above canHitHeight");
            d.launchOnStart = r.OptBool("launchOnStart", true);
            d.destroyOnHit = r.OptBool("destroyOnHit", true);
            d.destroyOnLand = r.OptBool("destroyOnLand", true);
            d.isShell = r.OptBool("isShell", false);
            break;
        case K::CRIZY_FAN_HOMING:
        case K::HOMING:
            d.speed = r.OptFloat("speed", 1.0f, 0.0f, 1000.0f);
            d.rotationSpeed = r.OptFloat("rotationSpeed", 30.0f, 0.0f, 3600.0f);
            break;
        case K::CRIZY_FAN_ACCELERATED:
        case K::ACCELERATED:
            d.startSpeed = r.OptFloat("startSpeed", 1.0f, 0.0f, 1000.0f);
            d.endSpeed = r.OptFloat("endSpeed", 2.0f, 0.0f, 1000.0f);
            d.lerpDuration = r.OptFloat("lerpDuration", 1.0f, 0.01f, 60.0f);
            break;
    }
    if (d.kind == K::CRIZY_FAN_HOMING || d.kind == K::CRIZY_FAN_ACCELERATED) {
        d.hitInterval = r.OptFloat("hitInterval", 0.5f, 0.01f, 60.0f);
        d.timeToLive = r.OptFloat("timeToLive", 10.0f, 0.01f, 600.0f);
        d.knocksUp = r.OptBool("knocksUp", false);
        // The curve is required only when the fan knocks up; otherwise it may be left out.
        d.knockUpCurveId = d.knocksUp ? r.Ref("knockUpCurve", FighterMotionData::kKnockUpCurveType).id
                                      : r.OptRef("knockUpCurve", FighterMotionData::kKnockUpCurveType).id;
    }
    return d;
}

void Link(ProjectileData& d, engine::DataLinkContext& ctx) {
    d.sprite = ctx.registry().Find<engine::Sprite>(engine::SpriteRegistry::kType, d.spriteId);
    if (!d.markerSpriteId.empty())
        d.markerSprite = ctx.registry().Find<engine::Sprite>(engine::SpriteRegistry::kType, d.markerSpriteId);
    if (!d.knockUpCurveId.empty())
        d.knockUpCurve = FighterMotionData::FindKnockUpCurve(d.knockUpCurveId, ctx.registry());
    // An inline attack is used directly and needs no lookup. Plain homing and accelerated shots
    // have neither form, so their attack stays null.
    if (d.inlineAttack)
        d.attack = d.inlineAttack.get();
    else if (!d.attackId.empty())
        d.attack = AttackHitValues::Find(d.attackId, ctx.registry());
}

}  // namespace

const ProjectileData* ProjectileData::Find(const std::string& id, const engine::DataRegistry& data) {
    return data.Find<ProjectileData>(kType, id);
}

void ProjectileData::Register(engine::DataRegistry& data) {
    data.RegisterType<ProjectileData>(kType, "combat/projectiles.json", "projectiles", &Parse, &Link);
}
