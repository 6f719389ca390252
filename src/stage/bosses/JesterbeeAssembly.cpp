/*
 * Registers object templates for the pupae in the bee's record, then gives its action three skills
 * and its facade an explosion. The templates are registered before the skills are added, so their
 * names are known by the time a skill can lay anything. A pupa is built as a small trigger with a
 * child for its blast area and, depending on its record, children for an explosion and a
 * detonator. One that hatches a monster refers to a further template, which builds a whole enemy
 * through FighterBuilder.
 */
#include "stage/bosses/JesterbeeAssembly.h"

#include "combat/devices/Pupa.h"
#include "combat/devices/PupaDetonator.h"
#include "combat/skills/CooldownSkillData.h"
#include "combat/skills/SummonSkill.h"
#include "enemies/bosses/JesterbeeData.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "stage/FighterBuilder.h"
#include "stage/bosses/BossSkills.h"

using engine::GameObject;

namespace {

// One state machine shared by every pupa record; the records differ in sprite, timing and
// behaviour.
constexpr const char* kPupaController = "pupa";
constexpr float kExplosionLife = 0.6f;

engine::DataRegistry& Data() {
    return engine::DataRegistry::Main();
}

// The box reports overlaps without blocking movement, and its size is in the object's local units.
engine::BoxCollider2D* Trigger(GameObject* go, engine::Vector2 size) {
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

// Parented without keeping the world position, so the child sits at its parent's origin and
// follows it.
GameObject* Child(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
}

// The monster a pupa hatches: the enemy of that fighter record.
engine::Template MonsterTemplate(const std::string& fighterId) {
    // Named after the fighter, so pupae that hatch the same monster share one template: a fighter
    // id of "wasp" gives "pupa_monster/wasp".
    const std::string name = "pupa_monster/" + fighterId;
    if (!engine::Templates::Has(name)) {
        // The id is captured by value, so the builder doesn't depend on the caller's string. If no
        // enemy record has that id, the builder returns null.
        engine::Templates::Register(name, [fighterId] {
            const FighterData* d = FighterBuilder::Find(fighterId, FighterData::Kind::ENEMY);
            return d ? FighterBuilder::BuildEnemy(*d, fighterId, engine::Vector3{}).body : nullptr;
        });
    }
    return engine::Template(name);
}

// One template per sprite, shared by all bees that use that sprite. The sprite sits on a child,
// which leaves the root free to be placed.
engine::Template ExplosionTemplate(const std::string& sprite) {
    const std::string name = "jesterbee_explosion/" + sprite;
    if (!engine::Templates::Has(name)) {
        engine::Templates::Register(name, [sprite] {
            GameObject* go = GameObject::Create("Bee Explosion");
            GameObject* blast = Child("Blast", go);
            blast->AddComponent<engine::SpriteRenderer>()->SetSprite(sprite);
            // The removal is scheduled while the object is being built, so the code that shows the
            // explosion has nothing to clean up.
            engine::Object::Destroy(go, kExplosionLife);
            return go;
        });
    }
    return engine::Template(name);
}

void RegisterPupa(const JesterbeeData& bee, const JesterbeeData::PupaRecord& p) {
    const std::string name = JesterbeeData::PupaTemplateName(p.id);
    // The builder keeps a pointer to the pupa's record but its own copy of the explosion sprite's
    // name. The record must therefore stay at its address while the template is in use, and the
    // list that holds it must not be resized.
    const JesterbeeData::PupaRecord* record = &p;
    const std::string explosionSprite = bee.explosionSprite;
    engine::Templates::Register(name, [record, explosionSprite] {
        GameObject* go = GameObject::Create("Pupa " + record->id);
        go->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
        go->AddComponent<engine::SpriteRenderer>()->SetSprite(record->sprite);
        Trigger(go, {0.6f, 0.6f});
        auto* animator = go->AddComponent<engine::Animator>();
        if (auto controller = Data().FindShared<engine::AnimatorController>(engine::AnimatorController::kType,
                                                                            kPupaController))
            animator->SetController(std::move(controller));
        auto* pupa = go->AddComponent<Pupa>();
        pupa->animator = animator;
        pupa->pupaType = record->type;
        pupa->activationTime = record->activationTime;
        pupa->blinkingDuration = record->blinkingDuration;
        pupa->hitCounts = record->hitCounts;
        pupa->isObjective = record->isObjective;
        pupa->countsToLimit = record->countsToLimit;
        pupa->addLevel = record->addLevel;
        pupa->hitValues = record->hitValues;
        pupa->collisionTags = record->collisionTags;
        // Left unset when the record names no monster.
        if (!record->characterId.empty()) pupa->pupaCharacter = MonsterTemplate(record->characterId);
        // The blast has its own child, so its trigger can be of another size than the pupa's 0.6
        // by 0.6 box and is reported to a different component.
        GameObject* area = Child("Blast Area", go);
        Trigger(area, record->blastSize);
        area->AddComponent<PupaBlastArea>()->pupa = pupa;
        // Needs both the exploding type and a sprite; otherwise the pupa's explosion pointer stays
        // unset. The object waits switched off as a child of the pupa.
        if (record->type == Pupa::PupaType::EXPLODING && !explosionSprite.empty()) {
            GameObject* explosion = Child("Explosion", go);
            explosion->AddComponent<engine::SpriteRenderer>()->SetSprite(explosionSprite);
            explosion->SetActive(false);
            pupa->explosion = explosion;
        }
        // Both sides must be above zero: a size of 2 by 1 adds the child, while 2 by 0 adds none,
        // and that pupa has no detonator.
        if (record->detonatorSize.x > 0.0f && record->detonatorSize.y > 0.0f) {
            GameObject* trigger = Child("Detonator", go);
            Trigger(trigger, record->detonatorSize);
            auto* detonator = trigger->AddComponent<PupaDetonator>();
            detonator->pupa = pupa;
            // The detonator reacts to the tag "Player" alone.
            detonator->hitTags = {"Player"};
        }
        return go;
    });
}

}  // namespace

FighterParts AssembleJesterbee(FighterParts f, const FighterData& data) {
    auto* action = static_cast<JesterbeeEnemyAction*>(f.action);
    const JesterbeeData* d = JesterbeeData::Find(data.id, Data());
    if (!d) {
        engine::Log::Error("FighterBuilder: no jesterbee record \"" + data.id +
                           "\" in data/combat/bosses.json");
        return f;
    }
    for (const JesterbeeData::PupaRecord& p : d->pupae) RegisterPupa(*d, p);
    GameObject& body = *f.body;
    action->layPupa = bosses::AddSkill<SummonSkill>(d->layPupa, body, f.character);
    action->spinningAttack = bosses::AddSkill<CoolingDownSkill>(d->spinningAttack, body, f.character);
    action->massHives = bosses::AddSkill<CoolingDownSkill>(d->massHives, body, f.character);
    // The hives are pupae too: their blasts are the bee's.
    if (auto* hives = dynamic_cast<SummonSkill*>(action->massHives.get())) Pupa::TrackLaying(*hives);
    // Both are needed: a facade of the bee's own type and a sprite to show.
    if (auto* anim = dynamic_cast<JesterbeeEnemyAnimationController*>(f.anim);
        anim && !d->explosionSprite.empty())
        anim->grenadeExplosion = ExplosionTemplate(d->explosionSprite);
    return f;
}
