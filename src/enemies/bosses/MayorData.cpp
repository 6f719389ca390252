/*
 * Loads the mayor's design data in two steps. Parse reads one record into a MayorData, keeping ids
 * as strings and checking that the two index-read lists are long enough. Link then takes that same
 * record, looks the ids up in the registry and fills the pointers beside them, adding the checks
 * that need the other record, such as a punch's projectile kind. Register hands both functions to
 * the registry, and Find fetches a record by its id.
 */
#include "enemies/bosses/MayorData.h"

#include "combat/projectiles/ProjectileData.h"
#include "combat/skills/CooldownSkillData.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "ui/effects/EffectTemplateData.h"

namespace {

constexpr std::size_t kPunchTypes = 2;  // RED_PUNCH, BLUE_PUNCH
constexpr std::size_t kSlams = 3;

MayorData Parse(engine::DataReader& r) {
    MayorData d;
    d.id = r.RecordId();
    d.punchIds = r.StringList("punches", 0);
    // Only a shortfall is refused, so extra entries pass. A list of one would leave BLUE_PUNCH,
    // index 1, with nothing to throw.
    if (d.punchIds.size() < kPunchTypes)
        r.Error("punches", "holds " + std::to_string(d.punchIds.size()) +
                               " entries; one is needed per punch type (RED_PUNCH, BLUE_PUNCH)");
    d.earthSpikeIds = r.StringList("earthSpikes", 0);
    if (d.earthSpikeIds.size() < kSlams)
        r.Error("earthSpikes", "holds " + std::to_string(d.earthSpikeIds.size()) +
                                   " entries; one is needed per slam of the triple slam (3)");
    const engine::DataReader skills = r.Object("skills");
    d.tripleSlamId = skills.Ref("tripleSlam", CooldownSkillData::kType).id;
    d.summonThugsId = skills.Ref("summonThugs", CooldownSkillData::kType).id;
    d.burstAttackId = skills.Ref("burstAttack", CooldownSkillData::kType).id;
    return d;
}

void Link(MayorData& d, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    for (std::size_t i = 0; i < d.punchIds.size(); ++i) {
        const ProjectileData* p = ProjectileData::Find(d.punchIds[i], registry);
        if (!p || p->kind != ProjectileData::Kind::SECOND_HAND_SMOKE)
            ctx.Error("punches", "[" + std::to_string(i) + "] \"" + d.punchIds[i] +
                                     "\" is not a projectile of kind SECOND_HAND_SMOKE");
        // Pushed even when the lookup failed, so that punches[i] keeps standing for punchIds[i]
        // and a later punch can't slide into an earlier type's place.
        d.punches.push_back(p);
    }
    // Checked where effects are loaded (a practice fight's data holds none).
    for (std::size_t i = 0; i < d.earthSpikeIds.size(); ++i)
        if (registry.IsRegistered(EffectTemplateData::kType) &&
            !EffectTemplateData::Find(d.earthSpikeIds[i], registry))
            ctx.Error("earthSpikes",
                      "[" + std::to_string(i) + "] \"" + d.earthSpikeIds[i] + "\" is not an effect");
    d.tripleSlam = CooldownSkillData::Find(d.tripleSlamId, registry);
    d.summonThugs = CooldownSkillData::Find(d.summonThugsId, registry);
    d.burstAttack = CooldownSkillData::Find(d.burstAttackId, registry);
    // This has to wait for Link, since Parse holds just the id and can't see whether the skill has
    // a summon.
    if (d.summonThugs && !d.summonThugs->hasSummon)
        ctx.Error("skills.summonThugs", "\"" + d.summonThugsId + "\" summons nothing (it needs \"summon\")");
}

}  // namespace

const MayorData* MayorData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<MayorData>(kType, id);
}

void MayorData::Register(engine::DataRegistry& data) {
    data.RegisterType<MayorData>(kType, "combat/bosses.json", "mayor", &Parse, &Link);
}
