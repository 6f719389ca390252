/*
 * Loads skill records from design data in two steps: Parse fills the plain fields and keeps the
 * attack values only as an id, and Link later resolves that id to a pointer through the registry.
 * Register hands both functions over.
 */
#include "player/SkillData.h"

#include "combat/hits/AttackHitValues.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

SkillData Parse(engine::DataReader& r) {
    SkillData s;
    s.id = r.RecordId();
    s.baseCooldown = r.OptFloat("baseCooldown", 0.0f, 0.0f, 3600.0f);
    engine::DataReader cost = r.Object("skillCost");
    // The names must stay in the order of the VitalType enumerators, since the index is cast
    // straight to the enum; index 1 is STAMINA.
    s.skillCost.vitalType =
        static_cast<SkillCost::VitalType>(cost.OptEnum("vitalType", {"HP", "STAMINA", "BURST"}, 1));
    s.skillCost.cost = cost.Int("cost", 0);
    s.durationArmor = r.OptInt("durationArmor", 0, 0);
    s.attackHitValuesId = r.OptRef("attackHitValues", AttackHitValues::kType).id;
    return s;
}

void Link(SkillData& s, engine::DataLinkContext& ctx) {
    s.attackHitValues = s.attackHitValuesId.empty() ? nullptr
                                                    : ctx.registry().Find<AttackHitValues>(
                                                          AttackHitValues::kType, s.attackHitValuesId);
}

}  // namespace

const SkillData* SkillData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<SkillData>(kType, id);
}

void SkillData::Register(engine::DataRegistry& data) {
    data.RegisterType<SkillData>(kType, "combat/player_fighters.json", "skills", &Parse, &Link);
}
