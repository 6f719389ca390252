/*
 * Reads the dog fighter's records from JSON and connects them to the other records they name.
 * Parse stores ids only, then Link turns them into pointers through the registry and reports what
 * does not fit. Code that uses a record relies on both steps having run, since the pointers are
 * null until Link.
 */
#include "enemies/bosses/GenBantayData.h"

#include "combat/feedback/GameFlairValuesContainer.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "combat/fighter/FighterData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/skills/CooldownSkillData.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace {

// An absent targetFrameCount becomes 0 and an absent desiredDuration -1. The clip pointer stays
// null until Link.
GenBantayData::Clip ParseClip(const engine::DataReader& r) {
    GenBantayData::Clip c;
    c.clipId = r.Ref("clip", engine::AnimationClip::kType).id;
    c.targetFrameCount = r.OptInt("targetFrameCount", 0, 0);
    c.desiredDuration = r.OptFloat("desiredDuration", -1.0f);
    return c;
}

// For skills a dog may lack: an empty id is later linked as null instead of being looked up.
std::string OptSkill(const engine::DataReader& r, std::string_view key) {
    return r.OptRef(key, CooldownSkillData::kType).id;
}

GenBantayData Parse(engine::DataReader& r) {
    GenBantayData d;
    d.id = r.RecordId();
    d.dashHitValuesId = r.Ref("dashHitValues", AttackHitValues::kType).id;
    d.dashMovementId = r.Ref("dashMovement", ContinuousMovementData::kType).id;
    d.rageDashMovementId = r.Ref("rageDashMovement", ContinuousMovementData::kType).id;
    d.rageAnimatorControllerId = r.Ref("rageAnimatorController", engine::AnimatorController::kType).id;
    d.rageSprite = r.OptRef("rageSprite", engine::SpriteRegistry::kType).id;
    // The rage form picks one of two blows by index.
    for (engine::DataReader& c : r.List("rageAttacks", 2)) d.rageAttacks.push_back(ParseClip(c));
    // At least one clip is asked for here, against two for the rage attacks.
    for (engine::DataReader& c : r.List("rageSpecialClips", 1)) d.rageSpecialClips.push_back(ParseClip(c));
    // Read as plain strings without a record type, unlike the other ids, which is why Link checks
    // them itself.
    d.wallEffectIds = r.StringList("wallEffects");
    // The four main skills are required, the four mine summons optional.
    const engine::DataReader skills = r.Object("skills");
    d.barkId = skills.Ref("bark", CooldownSkillData::kType).id;
    d.doubleDashId = skills.Ref("doubleDash", CooldownSkillData::kType).id;
    d.trippleDashId = skills.Ref("trippleDash", CooldownSkillData::kType).id;
    d.rageModeId = skills.Ref("rageMode", CooldownSkillData::kType).id;
    d.barkMinesId = OptSkill(skills, "barkMinesSummon");
    d.barkMines2Id = OptSkill(skills, "barkMinesSummon2");
    d.dashMinesId = OptSkill(skills, "dashMinesSummon");
    d.dashMines2Id = OptSkill(skills, "dashMinesSummon2");
    return d;
}

void Link(GenBantayData& d, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    d.dashHitValues = registry.Find<AttackHitValues>(AttackHitValues::kType, d.dashHitValuesId);
    d.dashMovement = registry.Find<ContinuousMovementData>(ContinuousMovementData::kType, d.dashMovementId);
    d.rageDashMovement =
        registry.Find<ContinuousMovementData>(ContinuousMovementData::kType, d.rageDashMovementId);
    // Both lists hold the same Clip type, so one loop links them in place; the references matter,
    // as copies would lose the pointers.
    for (auto* list : {&d.rageAttacks, &d.rageSpecialClips})
        for (GenBantayData::Clip& c : *list)
            c.clip = registry.Find<engine::AnimationClip>(engine::AnimationClip::kType, c.clipId);
    // Cleared first so that linking the same record again does not double the list.
    d.wallEffects.clear();
    for (std::size_t i = 0; i < d.wallEffectIds.size(); ++i) {
        const auto* flair =
            registry.Find<GameFlairValuesContainer>(GameFlairValuesContainer::kType, d.wallEffectIds[i]);
        if (!flair)
            ctx.Error("wallEffects",
                      "[" + std::to_string(i) + "] \"" + d.wallEffectIds[i] + "\" is no flair record");
        // A null is stored even for an unknown id, so wallEffects keeps the same indexes as
        // wallEffectIds. Users of the list have to skip nulls.
        d.wallEffects.push_back(flair);
    }
    // An empty id gives null without a search, so a missing optional skill raises no error.
    auto skill = [&registry](const std::string& id) {
        return id.empty() ? nullptr : CooldownSkillData::Find(id, registry);
    };
    d.bark = skill(d.barkId);
    d.doubleDash = skill(d.doubleDashId);
    d.trippleDash = skill(d.trippleDashId);
    d.rageMode = skill(d.rageModeId);
    d.barkMines = skill(d.barkMinesId);
    d.barkMines2 = skill(d.barkMines2Id);
    d.dashMines = skill(d.dashMinesId);
    d.dashMines2 = skill(d.dashMines2Id);
    // Pairs each summon with its JSON path so that an error names the field at fault.
    const std::pair<const char*, const CooldownSkillData*> mines[] = {
        {"skills.barkMinesSummon", d.barkMines},
        {"skills.barkMinesSummon2", d.barkMines2},
        {"skills.dashMinesSummon", d.dashMines},
        {"skills.dashMinesSummon2", d.dashMines2}};
    // An absent summon is fine, but one that is named must really summon something.
    for (const auto& [field, s] : mines)
        if (s && !s->hasSummon) ctx.Error(field, "summons nothing");
    // The record is tied to its fighter by sharing its id, so that fighter must exist, be an enemy
    // and be of this boss kind.
    const FighterData* fighter = FighterData::Find(d.id, registry);
    if (!fighter || fighter->kind != FighterData::Kind::ENEMY ||
        fighter->enemy.kind != FighterData::EnemyKind::GEN_BANTAY)
        ctx.Error("id", "names no enemy fighter of kind GEN_BANTAY in combat/fighters.json");
}

}  // namespace

const GenBantayData* GenBantayData::Find(std::string_view id, const engine::DataRegistry& data) {
    return data.Find<GenBantayData>(kType, id);
}

void GenBantayData::Register(engine::DataRegistry& data) {
    // Parse and Link are handed over together, for the "genBantay" section of the bosses file.
    data.RegisterType<GenBantayData>(kType, "combat/bosses.json", "genBantay", &Parse, &Link);
}
