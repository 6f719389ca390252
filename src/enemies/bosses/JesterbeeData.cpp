/*
 * Loads the design records of the bee boss in two stages. Parse reads one JSON record, with its
 * list of pupae, into plain values and id strings. Link then turns those ids into pointers through
 * the registry and reports records that the fight code could not use: skills without a summon,
 * pupae naming no enemy fighter, or a bee fighter with too few warnings or attack clips. Register
 * hands both stages to the registry, and Find looks up a finished record by id.
 */
#include "enemies/bosses/JesterbeeData.h"

#include "combat/animation/ActionClips.h"
#include "combat/fighter/FighterData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/skills/CooldownSkillData.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace {

// The position in this list is cast straight to Pupa::PupaType, so the order here has to match
// that enum.
const std::vector<std::string_view> kPupaTypes = {"SUMMONING", "EXPLODING"};

JesterbeeData::PupaRecord ParsePupa(const engine::DataReader& r) {
    JesterbeeData::PupaRecord p;
    p.id = r.String("id");
    p.type = static_cast<Pupa::PupaType>(r.OptEnum("type", kPupaTypes, 0));
    p.sprite = r.Ref("sprite", engine::SpriteRegistry::kType).id;
    // Passing the field itself as the fallback keeps the default in PupaRecord: a record without
    // this key stays at 5.
    p.activationTime = r.OptFloat("activationTime", p.activationTime, -1.0f);
    p.blinkingDuration = r.OptFloat("blinkingDuration", p.blinkingDuration, 0.0f);
    p.hitCounts = r.OptInt("hitCounts", p.hitCounts, 1);
    p.characterId = r.OptString("character");
    p.addLevel = r.OptInt("addLevel", 0, 0);
    p.isObjective = r.OptBool("isObjective", false);
    p.countsToLimit = r.OptBool("countsToLimit", false);
    p.hitValuesId = r.OptRef("hitValues", AttackHitValues::kType).id;
    if (p.type == Pupa::PupaType::EXPLODING && p.hitValuesId.empty())
        r.Error("hitValues", "an exploding pupa needs its blast");
    p.blastSize = r.OptVector2("blastSize", p.blastSize);
    // A given list replaces the default {"Player"} entirely instead of adding to it, so a record
    // that still wants the player must name that tag too.
    if (r.Has("collisionTags")) p.collisionTags = r.StringList("collisionTags");
    p.detonatorSize = r.OptVector2("detonatorSize", p.detonatorSize);
    return p;
}

JesterbeeData Parse(engine::DataReader& r) {
    JesterbeeData d;
    d.id = r.RecordId();
    d.explosionSprite = r.OptRef("explosionSprite", engine::SpriteRegistry::kType).id;
    const engine::DataReader skills = r.Object("skills");
    d.layPupaId = skills.Ref("layPupa", CooldownSkillData::kType).id;
    d.spinningAttackId = skills.Ref("spinningAttack", CooldownSkillData::kType).id;
    d.massHivesId = skills.Ref("massHives", CooldownSkillData::kType).id;
    for (engine::DataReader& p : r.List("pupae", 1)) d.pupae.push_back(ParsePupa(p));
    return d;
}

void Link(JesterbeeData& d, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    d.layPupa = CooldownSkillData::Find(d.layPupaId, registry);
    d.spinningAttack = CooldownSkillData::Find(d.spinningAttackId, registry);
    d.massHives = CooldownSkillData::Find(d.massHivesId, registry);
    // Only a skill that was found is judged here; a null pointer passes this check without a
    // message of its own.
    if (d.layPupa && !d.layPupa->hasSummon) ctx.Error("skills.layPupa", "summons nothing");
    if (d.massHives && !d.massHives->hasSummon) ctx.Error("skills.massHives", "summons nothing");
    for (std::size_t i = 0; i < d.pupae.size(); ++i) {
        JesterbeeData::PupaRecord& p = d.pupae[i];
        p.hitValues = registry.Find<AttackHitValues>(AttackHitValues::kType, p.hitValuesId);
        // An empty character means the pupa brings no monster, so there is no fighter to check.
        if (p.characterId.empty()) continue;
        const FighterData* monster = FighterData::Find(p.characterId, registry);
        if (!monster || monster->kind != FighterData::Kind::ENEMY)
            ctx.Error("pupae[" + std::to_string(i) + "].character",
                      "\"" + p.characterId + "\" is no enemy fighter in combat/fighters.json");
    }
    // The record's id doubles as the fighter's id. The checks below read through this pointer,
    // hence the early return when it is missing or of another kind.
    const FighterData* fighter = FighterData::Find(d.id, registry);
    if (!fighter || fighter->kind != FighterData::Kind::ENEMY ||
        fighter->enemy.kind != FighterData::EnemyKind::JESTERBEE) {
        ctx.Error("id", "names no enemy fighter of kind JESTERBEE in combat/fighters.json");
        return;
    }
    const std::size_t warnings = fighter->enemy.indicatorIds.size();
    if (warnings < JesterbeeData::kWarnings)
        ctx.Error("id", "fighter \"" + d.id + "\" lists " + std::to_string(warnings) +
                            " warning(s); the spin reads the first three");
    const ActionClips* clips = registry.Find<ActionClips>(ActionClips::kType, fighter->actionClipsId);
    // Counts the linked clips, or the source ids while no clip is linked. Without an ActionClips
    // record the count is set to the required five, so the check below stays silent. For example,
    // no linked clips and four ids give 4, which is below 5 and is reported.
    const std::size_t attackClips = !clips                        ? JesterbeeData::kAttackClips
                                    : clips->mAttackClips.empty() ? clips->sourceIds.attackClips.size()
                                                                  : clips->mAttackClips.size();
    if (attackClips < JesterbeeData::kAttackClips)
        ctx.Error("id", "fighter \"" + d.id + "\"'s action clips \"" + fighter->actionClipsId + "\" hold " +
                            std::to_string(attackClips) + " attack clip(s); the hives play the fifth");
}

}  // namespace

const JesterbeeData* JesterbeeData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<JesterbeeData>(kType, id);
}

void JesterbeeData::Register(engine::DataRegistry& data) {
    data.RegisterType<JesterbeeData>(kType, "combat/bosses.json", "jesterbee", &Parse, &Link);
}
