/*
 * Fills the mayor's action from the record found under the fighter's id. Punches are passed on as
 * template names, the spikes are instantiated at once as hidden children of the visual, and the
 * three skills are added to the body.
 */
#include "stage/bosses/MayorAssembly.h"

#include "combat/projectiles/ProjectileData.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/skills/SummonSkill.h"
#include "enemies/bosses/MayorData.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "stage/bosses/BossSkills.h"
#include "ui/effects/InstantiatedEffect.h"

FighterParts AssembleMayor(FighterParts f, const FighterData& data) {
    auto* action = static_cast<MayorEnemyAction*>(f.action);
    const MayorData* d = MayorData::Find(data.id, engine::DataRegistry::Main());
    if (!d) {
        engine::Log::Error("FighterBuilder: no mayor record \"" + data.id + "\" in data/combat/bosses.json");
        return f;
    }
    // A null punch still adds an entry, so positions match the record: if the second of three is
    // null, the third stays at index 2.
    for (const ProjectileData* punch : d->punches)
        action->punches.emplace_back(punch ? ProjectileTemplates::TemplateName(punch->id) : std::string());
    // The spikes' prototypes wait switched off on the visual; each slam shows a copy.
    for (const std::string& id : d->earthSpikeIds) {
        engine::GameObject* go = engine::Object::Instantiate("effect/" + id, f.visual->transform());
        // An effect that can't be instantiated adds no entry, so later spikes move up: with the
        // second of three gone, the third lands at index 1.
        if (!go) continue;
        go->SetActive(false);
        action->earthSpikes.emplace_back(go->GetComponent<InstantiatedEffect>());
    }
    action->tripleSlam = bosses::AddSkill<CoolingDownSkill>(d->tripleSlam, *f.body, f.character);
    action->summonThugs = bosses::AddSkill<SummonSkill>(d->summonThugs, *f.body, f.character);
    action->burstAttack = bosses::AddSkill<CoolingDownSkill>(d->burstAttack, *f.body, f.character);
    return f;
}
