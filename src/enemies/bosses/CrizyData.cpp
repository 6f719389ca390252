/*
 * Turns a "crizy" record into the puppeteer's data in two passes. Parse stores ids and plain
 * values only. Link then checks the kinds of the projectiles and looks up the skills and hit
 * values, so those pointers are null until it has run. The fan, twister and fists stay as ids
 * after both passes.
 */
#include "enemies/bosses/CrizyData.h"

#include "combat/hits/AttackHitValues.h"
#include "combat/projectiles/ProjectileData.h"
#include "combat/skills/CooldownSkillData.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

CrizyData::Fist ParseFist(const engine::DataReader& r) {
    CrizyData::Fist f;
    f.skillId = r.Ref("skill", CooldownSkillData::kType).id;
    f.fistId = r.Ref("fist", ProjectileData::kType).id;
    f.count = r.OptInt("count", f.count, 1);
    // Passed to Read as the fallback, because "position" is optional and may bring no rule of its
    // own.
    CooldownSkillData::Placement inBounds;
    inBounds.type = SummonPosition::PositionType::RANDOM_IN_BOUNDS;
    f.position = CooldownSkillData::Placement::Read(r.OptObject("position"), inBounds);
    return f;
}

CrizyData Parse(engine::DataReader& r) {
    CrizyData d;
    d.id = r.RecordId();
    d.fanId = r.Ref("fan", ProjectileData::kType).id;
    d.twisterId = r.Ref("twister", ProjectileData::kType).id;
    d.reachId = r.Ref("chargeAttackHitValues", AttackHitValues::kType).id;
    const engine::DataReader skills = r.Object("skills");
    d.homingFanId = skills.Ref("homingFan", CooldownSkillData::kType).id;
    d.summonPuppetsId = skills.Ref("summonPuppets", CooldownSkillData::kType).id;
    d.immortalizePuppetsId = skills.Ref("immortalizePuppets", CooldownSkillData::kType).id;
    d.massFist = ParseFist(r.Object("massFist"));
    d.targetFist = ParseFist(r.Object("targetFist"));
    return d;
}

void CheckKind(engine::DataLinkContext& ctx, const char* field, const std::string& id,
               ProjectileData::Kind kind, const char* kindName) {
    const ProjectileData* p = ProjectileData::Find(id, ctx.registry());
    // An id with no record and a record of another kind give the same error, so later code can
    // count on both existence and kind.
    if (!p || p->kind != kind) ctx.Error(field, "\"" + id + "\" is not a projectile of kind " + kindName);
}

void Link(CrizyData& d, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    using K = ProjectileData::Kind;
    // Fan and twister share one kind because CrizyEnemyAction::InstantiateCrizyFan throws both,
    // and it launches a copy only if it finds a CrizyFanHoming on it.
    CheckKind(ctx, "fan", d.fanId, K::CRIZY_FAN_HOMING, "CRIZY_FAN_HOMING");
    CheckKind(ctx, "twister", d.twisterId, K::CRIZY_FAN_HOMING, "CRIZY_FAN_HOMING");
    CheckKind(ctx, "massFist.fist", d.massFist.fistId, K::VERTICAL, "VERTICAL");
    CheckKind(ctx, "targetFist.fist", d.targetFist.fistId, K::VERTICAL, "VERTICAL");
    d.chargeAttackHitValues = AttackHitValues::Find(d.reachId, registry);
    d.homingFan = CooldownSkillData::Find(d.homingFanId, registry);
    d.summonPuppets = CooldownSkillData::Find(d.summonPuppetsId, registry);
    d.immortalizePuppets = CooldownSkillData::Find(d.immortalizePuppetsId, registry);
    d.massFist.skill = CooldownSkillData::Find(d.massFist.skillId, registry);
    d.targetFist.skill = CooldownSkillData::Find(d.targetFist.skillId, registry);
    // The null test keeps an unresolved id out of this check. A skill that was found but has no
    // summon is an error, since CrizyEnemyAction::SummonPuppets walks its summons to hand them a
    // target.
    if (d.summonPuppets && !d.summonPuppets->hasSummon)
        ctx.Error("skills.summonPuppets",
                  "\"" + d.summonPuppetsId + "\" summons nothing (it needs \"summon\")");
}

}  // namespace

const CrizyData* CrizyData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<CrizyData>(kType, id);
}

void CrizyData::Register(engine::DataRegistry& data) {
    // Parse and Link are local to this file, so the registry reaches them only through this
    // registration.
    data.RegisterType<CrizyData>(kType, "combat/bosses.json", "crizy", &Parse, &Link);
}
