/*
 * Loads the record for the summoning hero and puts it on her action: Parse reads the ids, Link
 * resolves clips and checks the skills, and ApplyTo creates the skills on her object. Clips are
 * stored as pointers, while skills stay ids and are looked up again when applied.
 */
#include "player/heroes/GirlyKitData.h"

#include "combat/fighter/Character.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/skills/SummonSkill.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "player/heroes/GirlyAction.h"

namespace {

GirlyKitData Parse(engine::DataReader& r) {
    GirlyKitData d;
    d.id = r.RecordId();
    for (engine::DataReader& c : r.List("specialClips", 2))
        d.specialClips.push_back(
            {c.Ref("clip", engine::AnimationClip::kType).id, c.OptFloat("desiredDuration", -1.0f)});
    d.catSkillIds = r.StringList("catSkills", 2);
    return d;
}

void Link(GirlyKitData& d, engine::DataLinkContext& ctx) {
    engine::DataRegistry& registry = ctx.registry();
    for (GenBantayKitData::TimedClip& c : d.specialClips)
        c.clip = registry.Find<engine::AnimationClip>(engine::AnimationClip::kType, c.clipId);
    // Exactly two, one for each slot of the action: a third id is an error here and ApplyTo would
    // not read it.
    if (d.catSkillIds.size() != 2) ctx.Error("catSkills", "two summoning skills are needed");
    for (const std::string& id : d.catSkillIds) {
        const CooldownSkillData* s = CooldownSkillData::Find(id, registry);
        if (!s || !s->hasSummon) ctx.Error("catSkills", "\"" + id + "\" is no summoning skill");
    }
}

}  // namespace

void GirlyKitData::ApplyTo(GirlyAction& action) const {
    action.specialAttackClips = GenBantayKitData::ClipSet(specialClips);
    Character* girl = action.character();
    // Falls back to the component on the same object when the action has no character set yet.
    if (!girl) girl = action.GetComponent<Character>();
    engine::Ref<SummonSkill>* slots[] = {&action.summonCatSkill1, &action.summonCatSkill2};
    for (std::size_t i = 0; i < catSkillIds.size() && i < 2; ++i) {
        const CooldownSkillData* s = CooldownSkillData::Find(catSkillIds[i], engine::DataRegistry::Main());
        // The unchecked cast below relies on hasSummon. A skipped id leaves its own slot as it
        // was, and the other skill keeps its position.
        if (!s || !s->hasSummon) continue;
        *slots[i] = static_cast<SummonSkill*>(s->AddTo(*action.gameObject(), girl));
    }
}

const GirlyKitData* GirlyKitData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<GirlyKitData>(kType, id);
}

void GirlyKitData::Register(engine::DataRegistry& data) {
    data.RegisterType<GirlyKitData>(kType, "combat/player_fighters.json", "girlyKits", &Parse, &Link);
}
