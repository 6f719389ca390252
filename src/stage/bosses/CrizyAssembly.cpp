/*
 * Completes an enemy that is already assembled by filling its action from the record found under
 * the fighter's id. Templates and hit values are copied across and three skills are added as the
 * record gives them. The two fist skills go through AddFistSkill, which turns an ordinary skill
 * record into a summoning one and hooks its summon event. The work is done through the pointers in
 * the parts, so the parts themselves come back unchanged.
 */
#include "stage/bosses/CrizyAssembly.h"

#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/projectiles/VerticalProjectile.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/skills/SummonSkill.h"
#include "enemies/bosses/CrizyData.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "stage/bosses/BossSkills.h"

namespace {

// A fist skill: its record as a summoning skill that drops `fist` projectiles where it places
// them, from above, struck by the boss.
SummonSkill* AddFistSkill(const CrizyData::Fist& fist, engine::GameObject& body, Character* caster) {
    if (!fist.skill) return nullptr;
    // The summon settings go into a copy, so the record that fist.skill points to keeps its own
    // values.
    CooldownSkillData record = *fist.skill;
    record.hasSummon = true;
    record.summon = {};
    record.summon.count = fist.count;
    record.summon.position = fist.position;
    auto* skill = bosses::AddSkill<SummonSkill>(&record, body, caster);
    if (!skill) return nullptr;
    // Replaces the whole list, leaving this fist as its one template.
    skill->summonTemplates = {engine::Template(ProjectileTemplates::TemplateName(fist.fistId))};
    engine::Ref<Character> source(caster);
    skill->onSummonEventHandler.Add(
        [source](engine::GameObject* go) {
            // A null object, or one without a VerticalProjectile, is left as it was summoned.
            auto* falling = go ? go->GetComponent<VerticalProjectile>() : nullptr;
            if (!falling) return;
            falling->sourceCharacter = source;
            // Read before SetPositions is called, while the object still stands where it was
            // summoned; both arguments get this one spot.
            const engine::Vector2 spot = go->transform()->position().xy();
            falling->SetPositions(spot, spot);
        },
        skill);
    return skill;
}

}  // namespace

FighterParts AssembleCrizy(FighterParts f, const FighterData& data) {
    auto* action = static_cast<CrizyEnemyAction*>(f.action);
    const CrizyData* d = CrizyData::Find(data.id, engine::DataRegistry::Main());
    if (!d) {
        engine::Log::Error("FighterBuilder: no crizy record \"" + data.id + "\" in data/combat/bosses.json");
        return f;
    }
    action->crizyFan = engine::Template(ProjectileTemplates::TemplateName(d->fanId));
    action->twister = engine::Template(ProjectileTemplates::TemplateName(d->twisterId));
    action->chargeAttackHitValues = d->chargeAttackHitValues;
    action->homingFan = bosses::AddSkill<CoolingDownSkill>(d->homingFan, *f.body, f.character);
    action->summonPuppets = bosses::AddSkill<SummonSkill>(d->summonPuppets, *f.body, f.character);
    action->immortalizePuppets =
        bosses::AddSkill<CoolingDownSkill>(d->immortalizePuppets, *f.body, f.character);
    action->massFist = AddFistSkill(d->massFist, *f.body, f.character);
    action->targetFist = AddFistSkill(d->targetFist, *f.body, f.character);
    return f;
}
