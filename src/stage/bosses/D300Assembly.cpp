/*
 * Equips an enemy whose action is a D300EnemyAction from the record named by the fighter's
 * bossDataId. Skills and the landing rule become components on the body, while shots and the chest
 * laser are handed over as templates referred to by name. The laser's template is registered once
 * per record and reused by later robots. If the facade is of the matching type, it also gets a
 * switched-off explosion and the batch settings. Several parts keep pointing into the record, so
 * the record has to outlive them.
 */
#include "stage/bosses/D300Assembly.h"

#include "combat/devices/BloodBurst.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/FighterData.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonPosition.h"
#include "enemies/bosses/D300Data.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "stage/bosses/BossSkills.h"
#include "ui/effects/EffectTemplateData.h"
#include "ui/effects/InstantiatedEffect.h"

using engine::GameObject;

namespace {

engine::DataRegistry& Data() {
    return engine::DataRegistry::Main();
}

// Makes one sprite object of the laser as a child of the beam, with `at` taken in the beam's local
// space. The renderer is returned, so a caller can go on to size it or take its transform.
engine::SpriteRenderer* BeamPart(const std::string& name, GameObject& beam, const std::string& spriteId,
                                 engine::Vector2 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(beam.transform(), false);
    go->transform()->SetLocalPosition({at.x, at.y, 0.0f});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(spriteId);
    return sprite;
}

// The chest laser: a switched-off beam whose own looping clip ticks its damage; each laser is a
// copy that goes once it has retracted.
engine::Template BeamTemplate(const D300Data& d) {
    const std::string name = D300Data::BeamTemplateName(d.id);
    // The name is derived from the record's id, so a second robot with the same record finds the
    // first one's template and registers nothing.
    if (engine::Templates::Has(name)) return engine::Template(name);
    // The builder holds the record by reference, not by copy, so the record must stay in place for
    // as long as the builder can run.
    engine::Templates::Register(name, [&d] {
        GameObject* go = GameObject::Create(d.id + " Laser");
        // Switched off before the components are added, so the beam is inactive from its first
        // part on.
        go->SetActive(false);
        auto* beam = go->AddComponent<BloodBurst>();
        if (d.beam.attack) beam->attackHitValues = *d.beam.attack;
        beam->beamGrowth = d.beam.growth;
        beam->maxXLenght = d.beam.maxLength;
        beam->resetXLength = d.beam.resetLength;
        beam->duration = d.beam.duration;
        beam->destroyOnDisable = true;
        beam->ringInitialOffset = {d.beam.origin.x, d.beam.origin.y, 0.0f};
        engine::SpriteRenderer* body = BeamPart("Beam Body", *go, d.beam.spriteId, d.beam.origin);
        body->drawMode = engine::SpriteDrawMode::Sliced;
        // The beam body starts with no length and keeps its height: a size of 3 by 0.5 becomes 0
        // by 0.5. The sprite and the sliced mode are set first, because the height is read back
        // from the renderer.
        body->SetSize({0.0f, body->size().y});
        beam->beamSprite = body;
        // The head and the ring are optional; with an empty sprite id the beam's pointer is left
        // unset. Both start at the same origin as the body.
        if (!d.beam.headSpriteId.empty())
            beam->beamHead = BeamPart("Beam Head", *go, d.beam.headSpriteId, d.beam.origin)->transform();
        if (!d.beam.ringSpriteId.empty())
            beam->beamRing = BeamPart("Beam Ring", *go, d.beam.ringSpriteId, d.beam.origin)->transform();
        auto* animator = go->AddComponent<engine::Animator>();
        // Without a controller under that id the animator stays on the beam with none set.
        if (auto controller = Data().FindShared<engine::AnimatorController>(engine::AnimatorController::kType,
                                                                            d.beam.animatorControllerId))
            animator->SetController(std::move(controller));
        return go;
    });
    return engine::Template(name);
}

// Resolves a skill id through the main registry and adds the result to the body. The result can be
// null, so a caller that goes on to use it has to check.
CoolingDownSkill* Skill(const std::string& id, GameObject& body, Character* caster) {
    return bosses::AddSkill<CoolingDownSkill>(CooldownSkillData::Find(id, Data()), body, caster);
}

// The explosions' prototype, kept switched off on the visual; the facade places its copies.
InstantiatedEffect* ExplosionPrototype(const D300Data& d, GameObject& visual) {
    // A record without an explosion effect, or an effect that can't be instantiated, gives null,
    // and the facade is then handed that null.
    if (d.explosionEffect.empty()) return nullptr;
    GameObject* go = engine::Object::Instantiate("effect/" + d.explosionEffect, visual.transform());
    if (!go) return nullptr;
    go->SetActive(false);
    return go->GetComponent<InstantiatedEffect>();
}

}  // namespace

FighterParts AssembleD300(FighterParts parts, const FighterData& data) {
    const D300Data* d = D300Data::Find(data.enemy.bossDataId, Data());
    auto* robot = dynamic_cast<D300EnemyAction*>(parts.action);
    // Checked before the record, so an enemy with another kind of action is returned untouched and
    // without a log line.
    if (!robot) return parts;
    if (!d) {
        engine::Log::Error("D300: fighter \"" + data.id + "\" names no d300Boss record \"" +
                           data.enemy.bossDataId +
                           "\" in data/combat/d300.json; it fights with its combo alone");
        return parts;
    }
    GameObject& body = *parts.body;
    robot->missileBarrageSkill = Skill(d->missileBarrageSkill, body, parts.character);
    robot->chestMissileSkill = Skill(d->chestMissileSkill, body, parts.character);
    robot->chestLaserSkill = Skill(d->chestLaserSkill, body, parts.character);
    // Stores the address of the record's clips, not a copy of them.
    if (robot->chestLaserSkill) robot->chestLaserSkill->customeAnimations = &d->laserClips;
    // The landing rule is a component of its own: the record writes its settings into it, and the
    // barrage then reads the same component through the action.
    auto* landing = body.AddComponent<SummonPosition>();
    d->landing.ApplyTo(*landing);
    robot->missileBarrageSummonPos = landing;
    robot->chestLaser = BeamTemplate(*d);
    robot->chestMissileProjectile = engine::Template(ProjectileTemplates::TemplateName(d->chestMissile));
    robot->missileBarrageProjectile = engine::Template(ProjectileTemplates::TemplateName(d->barrageMissile));
    robot->leftXOffset = d->leftXOffset;
    robot->rightXOffset = d->rightXOffset;
    // The facade is optional: with another type the explosions are left out, while the skills and
    // templates set above remain.
    if (auto* anim = dynamic_cast<D300EnemyAnimationController*>(parts.anim)) {
        anim->randomExplostionEffect = ExplosionPrototype(*d, *parts.visual);
        anim->randomExplosionBatchCount = d->explosionBatchCount;
        anim->randomExplosionInterval = d->explosionInterval;
    }
    return parts;
}
