/*
 * Fits a hero's kit record onto a klonder whose parts are already assembled. FitHeroKit finds the
 * record by fighter id and picks a fitting function by character name; that function copies values
 * into the action and builds the extra objects the record asks for. Small helpers make the
 * sprites, arms, beam, summon skills and egg template. What hangs under the body or its visual
 * follows it, while the beam, the smoke punch and the grenade blast hang under the body's parent,
 * beside it.
 */
#include "stage/heroes/HeroAssembly.h"

#include <cmath>
#include <string>

#include "combat/arms/TaongGBurstArm.h"
#include "combat/arms/TaongGLongArm.h"
#include "combat/devices/BloodBurst.h"
#include "combat/devices/Pupa.h"
#include "combat/devices/SecondHandSmoke.h"
#include "combat/projectiles/ProjectileData.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/skills/SummonSkill.h"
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
#include "player/heroes/HeroKitData.h"

using engine::GameObject;

namespace hero_assembly {
namespace {

engine::DataRegistry& Data() {
    return engine::DataRegistry::Main();
}

// Copies clip names with their desired durations, in the record's order. A kit without special
// clips gives an empty set, which the callers assign as it is.
MultiAnimationClipModifier ClipSet(const HeroKitData& kit) {
    MultiAnimationClipModifier set;
    for (const HeroKitData::Clip& c : kit.specialClips) set.clips.push_back({c.clip, c.desiredDuration});
    return set;
}

// A placeholder sprite on a new child of `parent`.
GameObject* Piece(const std::string& name, engine::Transform* parent, engine::Vector3 localPosition,
                  const char* sprite, engine::Vector2 size, engine::Color color, bool active) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    go->transform()->SetLocalPosition(localPosition);
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->drawMode = engine::SpriteDrawMode::Sliced;
    renderer->SetSize(size);
    renderer->color = color;
    renderer->sortingLayerName = "Effects";
    // Set last, once parent, place, sprite and size are in, so a piece asked for as hidden is
    // complete before anything switches it on.
    go->SetActive(active);
    return go;
}

// The animator is added in either case. If the registry has no controller of that id, the animator
// stays without one and the id is logged, while the build goes on.
void UseController(GameObject& go, const std::string& controllerId) {
    auto* animator = go.AddComponent<engine::Animator>();
    if (auto controller =
            Data().FindShared<engine::AnimatorController>(engine::AnimatorController::kType, controllerId))
        animator->SetController(std::move(controller));
    else
        engine::Log::Error("Hero kit: no animator controller \"" + controllerId + "\"");
}

// The beam beside the body, under the klonder's root, so the team's copies carry their own.
BloodBurst* BuildBeam(const FighterParts& f, const HeroKitData::Beam& data) {
    GameObject* go = GameObject::Create(f.body->name() + " Beam");
    go->transform()->SetParent(f.body->transform()->parent(), false);
    auto* beam = go->AddComponent<BloodBurst>();
    // One height drives the whole beam: its body's thickness, the sizes of head and ring, and the
    // hit box set further down. Change it here and what is drawn and what hits stay in step.
    const float height = data.height;
    // The body grows from the hero's centre at the hit's height, so the box covers what is drawn.
    const engine::Vector3 mouth{0.0f, data.attack ? data.attack->heightOffset : 0.8f, 0.0f};
    // The beam body starts with zero width, so no length shows before it grows. Head and ring are
    // squares of 1.4 and 1.8 times the height: a height of 0.5 gives 0.7 and 0.9.
    GameObject* body = Piece("Beam Body", go->transform(), mouth, "beam_body", {0.0f, height},
                             {1.0f, 0.2f, 0.25f, 0.85f}, true);
    GameObject* head = Piece("Beam Head", go->transform(), mouth, "white_square",
                             {height * 1.4f, height * 1.4f}, {1.0f, 0.5f, 0.5f, 0.9f}, true);
    GameObject* ring = Piece("Beam Ring", go->transform(), mouth, "white_square",
                             {height * 1.8f, height * 1.8f}, {1.0f, 0.85f, 0.85f, 0.7f}, true);
    beam->beamSprite = body->GetComponent<engine::SpriteRenderer>();
    beam->beamHead = head->transform();
    beam->beamRing = ring->transform();
    // The ring's starting offset is the same point at which all three pieces were placed: the
    // attack's height offset, or 0.8 when the record has no attack.
    beam->ringInitialOffset = mouth;
    beam->casterCharacter = f.character;
    // The order matters: the record's attack is copied whole, then its hit height is replaced by
    // the beam's height. Swapped, the copy would overwrite that height. Without an attack the
    // other hit values keep their defaults.
    if (data.attack) beam->attackHitValues = *data.attack;
    beam->attackHitValues.attackHitSize.y = height;
    beam->beamGrowth = data.growth;
    beam->maxXLenght = data.maxXLength;
    beam->resetXLength = data.resetXLength;
    beam->duration = data.duration;
    UseController(*go, "hero_beam");
    // Switched off after the wiring, so the finished beam waits unseen until something activates
    // it.
    go->SetActive(false);
    return beam;
}

void FitTavrin(const FighterParts& f, const HeroKitData& kit) {
    auto* action = static_cast<TavrinAction*>(f.action);
    // Only the clip names are taken here, not the durations that ClipSet keeps for other heroes.
    // They are appended, so fitting the same action twice would list each clip twice.
    for (const HeroKitData::Clip& c : kit.specialClips) action->specialAttackClips.push_back(c.clip);
    action->swapLerpDuration = kit.swapLerpDuration;
    // A kit without a beam leaves bloodBurst as it was; nothing is built or logged.
    if (kit.beam.present) action->bloodBurst = BuildBeam(f, kit.beam);
    // An empty id skips the lookup altogether. With that, or with an id that finds no record, the
    // action's secondHandSmoke is left untouched.
    if (const ProjectileData* smoke =
            kit.smokeProjectileId.empty() ? nullptr : ProjectileData::Find(kit.smokeProjectileId, Data())) {
        // One punch under the klonder's root, thrown again by every charge attack.
        GameObject* go = ProjectileTemplates::Build(*smoke);
        go->transform()->SetParent(f.body->transform()->parent(), false);
        action->secondHandSmoke = go->GetComponentInChildren<SecondHandSmoke>(true);
        // The action holds on to this one object for all its charge attacks. If it destroyed
        // itself at the end of a throw, the next attack would have nothing left to throw.
        if (action->secondHandSmoke) action->secondHandSmoke->destroyOnEnd = false;
        go->SetActive(false);
    }
    auto* anim = static_cast<TavrinAnimationController*>(f.anim);
    // Hangs under the visual rather than the body, so it moves with the drawn figure. It starts
    // hidden; the animation facade gets the pointer to show it.
    anim->chargeReadyEffect = Piece("Charge Ready Effect", f.visual->transform(), {0.0f, 0.8f, 0.0f},
                                    "white_square", {1.4f, 1.8f}, {1.0f, 0.9f, 0.3f, 0.35f}, false);
}

// An arm object under the body with its chain and fist, hidden until thrown.
template <class TArm>
TArm* BuildArm(const FighterParts& f, const std::string& name, const AttackHitValues* fist, float maxLength,
               engine::Color color) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(f.body->transform(), false);
    // The arm's origin lies 0.8 above the body's. Chain and fist are placed at zero offset from
    // it, so both start at that height.
    go->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
    auto* arm = go->AddComponent<TArm>();
    GameObject* chain = Piece(name + " Chain", go->transform(), {}, "beam_body", {0.5f, 0.2f}, color, true);
    GameObject* hook = Piece(name + " Fist", go->transform(), {}, "white_square", {0.5f, 0.5f}, color, true);
    // The arm drives its pieces through these two references: the chain as a renderer, whose size
    // can be changed, and the fist as a transform, which can be moved.
    arm->chain = chain->GetComponent<engine::SpriteRenderer>();
    arm->hookTransform = hook->transform();
    arm->action = f.action;
    arm->fistHitValues = fist;
    arm->maxLength = maxLength;
    arm->hitTags = {"Enemy"};
    // The chain and fist are active in themselves and hidden only through this parent, so
    // activating the arm object alone shows the whole arm.
    go->SetActive(false);
    return arm;
}

void FitTaongG(const FighterParts& f, const HeroKitData& kit) {
    auto* action = static_cast<TaongGAction*>(f.action);
    // The mud uppercuts rise where these stand: ahead of the giant, mirrored with its facing.
    auto* anim = static_cast<TaongGAnimationController*>(f.anim);
    // A white tint leaves the mud sprite's own colours unchanged. The second uppercut stands 0.8
    // further out than the first and is larger, 1.1 by 1.9 against 0.9 by 1.5.
    const engine::Color mud{1.0f, 1.0f, 1.0f, 1.0f};
    anim->uppercut1 = Piece("Uppercut 1", f.visual->transform(), {0.9f, 0.0f, 0.0f}, "taong_g_uppercut",
                            {0.9f, 1.5f}, mud, false);
    anim->uppercut2 = Piece("Uppercut 2", f.visual->transform(), {1.7f, 0.0f, 0.0f}, "taong_g_uppercut",
                            {1.1f, 1.9f}, mud, false);
    action->specialAttackAnimation = ClipSet(kit);
    action->burstTimes = kit.burstTimes;
    // Speed and arm are set together or not at all. The speed goes to the action here, whereas the
    // burst fists below keep theirs in their own controller.
    if (kit.longArm.present) {
        action->longArmSpeed = kit.longArm.speed;
        auto* arm = BuildArm<TaongGLongArm>(f, "Long Arm", kit.longArm.fistAttack, kit.longArm.maxLength,
                                            {0.55f, 0.4f, 0.25f, 1.0f});
        action->longArm = arm;
    }
    // The list of angles decides how many fists there are, one for each entry. With an empty list
    // no holder is made and burstController stays as it was.
    if (!kit.fists.angles.empty()) {
        GameObject* holder = GameObject::Create("Burst Fists");
        holder->transform()->SetParent(f.body->transform(), false);
        auto* burst = holder->AddComponent<TaongGBurstController>();
        burst->armSpeed = kit.fists.speed;
        for (std::size_t i = 0; i < kit.fists.angles.size(); ++i) {
            auto* arm = BuildArm<TaongGBurstArm>(f, "Burst Fist " + std::to_string(i + 1), kit.fists.attack,
                                                 kit.fists.maxLength, {0.65f, 0.45f, 0.2f, 1.0f});
            // BuildArm has put the arm under the body; this moves it under the holder beside the
            // other fists. The holder has no offset of its own, so the arm still starts 0.8 above
            // the body's origin.
            arm->transform()->SetParent(holder->transform(), false);
            // Each fist keeps its own direction: the burst sends them all along theirs.
            const float rad = kit.fists.angles[i] * engine::Mathf::Deg2Rad;
            // The angle becomes a direction of length 1, not an end point at the fist's reach: 0
            // degrees gives (1, 0), 90 degrees gives about (0, 1). The arrow direction set next
            // reads this value, so it has to come second.
            arm->targetPoint = {std::cos(rad), std::sin(rad)};
            arm->SetArrowDirection(arm->targetPoint);
            burst->arms.emplace_back(arm);
        }
        action->burstController = burst;
    }
}

void FitMayor(const FighterParts& f, const HeroKitData& kit) {
    auto* action = static_cast<MayorAction*>(f.action);
    action->mClipSpecialAttack = ClipSet(kit);
    action->swapLerpDuration = kit.swapLerpDuration;
    // Only template names derived from the projectile ids are stored, in the record's order; no
    // punch is built here. The order fixes each punch's index in the action.
    for (const std::string& id : kit.punchProjectileIds)
        action->punches.emplace_back(ProjectileTemplates::TemplateName(id));
}

SummonSkill* BuildFanSkill(const FighterParts& f, const HeroKitData::FanSkill& data) {
    // Null is the answer for a skill the kit lacks, and FitCrizy stores it unchanged, so users of
    // fanSkill and twisterSkill have to allow for it.
    if (!data.present) return nullptr;
    // Each call adds another component. A kit with both skills puts two SummonSkills on the same
    // body, told apart only by the action's two pointers, so a search by type could return either.
    auto* skill = f.body->AddComponent<SummonSkill>();
    skill->caster = f.character;
    skill->summonTemplates = {engine::Template(ProjectileTemplates::TemplateName(data.projectileId))};
    skill->count = data.count;
    // The upper limit is one above the normal count: a count of 3 gives a maximum of 4.
    skill->maxCount = data.count + 1;
    skill->cooldown = data.cooldown;
    return skill;
}

void FitCrizy(const FighterParts& f, const HeroKitData& kit) {
    auto* action = static_cast<CrizyAction*>(f.action);
    action->mClipSpecialAttack = ClipSet(kit);
    action->fanSkill = BuildFanSkill(f, kit.fanSkill);
    action->twisterSkill = BuildFanSkill(f, kit.twisterSkill);
    static_cast<CrizyAnimationController*>(f.anim)->chargeReadyEffect =
        Piece("Charge Ready Effect", f.visual->transform(), {0.0f, 0.8f, 0.0f}, "white_square", {1.4f, 1.8f},
              {0.9f, 0.5f, 1.0f, 0.35f}, false);
}

// The bee's egg: it blasts the enemies round it a moment after it is laid.
engine::Template PupaTemplate(const FighterData& data, const HeroKitData::PupaKit& kit) {
    // The fighter's id keeps the eggs of different fighters apart: an id "bee" gives
    // "hero_pupa/bee". The first call registers the template and later ones reuse it, so a changed
    // kit under the same id has no effect while that name is registered.
    const std::string name = "hero_pupa/" + data.id;
    if (engine::Templates::Has(name)) return engine::Template(name);
    // The kit is captured by value, since the builder can run after the caller's reference has
    // ended.
    engine::Templates::Register(name, [kit] {
        GameObject* go = GameObject::Create("Bee Pupa");
        go->SetLayer(engine::LayerMask::NameToLayer("Obstacle"));
        auto* renderer = go->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite("chowkat_pupa");
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.5f, 0.5f});
        box->SetIsTrigger(true);
        auto* pupa = go->AddComponent<Pupa>();
        pupa->pupaType = Pupa::PupaType::EXPLODING;
        pupa->activationTime = kit.activationTime;
        pupa->blinkingDuration = kit.blinkingDuration;
        pupa->hitValues = kit.blast;
        pupa->collisionTags = {"Enemy"};
        // The blast gets a child with a trigger of its own, sized by the kit, because the egg's
        // box is only 0.5 by 0.5. The child points back to the egg, which holds the hit values.
        GameObject* area = GameObject::Create("Blast Area");
        area->transform()->SetParent(go->transform(), false);
        auto* trigger = area->AddComponent<engine::BoxCollider2D>();
        trigger->SetSize(kit.blastSize);
        trigger->SetIsTrigger(true);
        area->AddComponent<PupaBlastArea>()->pupa = pupa;
        // Drawn at the same size as the blast trigger, so the picture shows the area that counts.
        pupa->explosion = Piece("Blast", go->transform(), {}, "white_square", kit.blastSize,
                                {1.0f, 0.8f, 0.2f, 0.6f}, false);
        go->SetActive(false);
        return go;
    });
    return engine::Template(name);
}

void FitJesterbee(const FighterParts& f, const FighterData& data, const HeroKitData& kit) {
    auto* action = static_cast<JesterbeeAction*>(f.action);
    action->mClipSpecialAttack = ClipSet(kit);
    // The movement record is optional and is read only when present; otherwise the action keeps
    // the movement data it already has.
    if (kit.runMovement) action->specialAttackMovementData = *kit.runMovement;
    if (kit.pupa.present) action->pupa = PupaTemplate(data, kit.pupa);
    auto* anim = static_cast<JesterbeeAnimationController*>(f.anim);
    anim->chargeReadyEffect = Piece("Charge Ready Effect", f.visual->transform(), {0.0f, 0.8f, 0.0f},
                                    "white_square", {1.4f, 1.8f}, {1.0f, 0.95f, 0.4f, 0.35f}, false);
    // The blast the charge attack copies: its first child is the one its event lifts.
    GameObject* blast = GameObject::Create(f.body->name() + " Grenade Explosion");
    blast->transform()->SetParent(f.body->transform()->parent(), false);
    Piece("Blast", blast->transform(), {}, "chowkat_grenade_explosion", {1.2f, 1.0f},
          {1.0f, 1.0f, 1.0f, 1.0f}, true);
    // Only the root is switched off. Its child remains active in itself, so activating the root,
    // or a copy of it, is enough to show the blast.
    blast->SetActive(false);
    anim->grenadeExplosion = blast;
}

}  // namespace

// Call this once per klonder, after its parts exist: the fitting functions create objects and
// append to lists without looking for earlier ones. A fighter without a kit record is left
// unchanged, and nothing is logged.
void FitHeroKit(const FighterParts& f, const FighterData& data) {
    const HeroKitData* kit = HeroKitData::Find(data.id, Data());
    if (!kit) return;
    // Each case checks the action's class before fitting. The fitting functions then cast the
    // animation facade unchecked, relying on the pairs made in AssembleHero, so a change to a pair
    // there has to be matched here.
    switch (data.characterName) {
        case Character::CharacterName::TAVRIN:
            if (dynamic_cast<TavrinAction*>(f.action)) FitTavrin(f, *kit);
            break;
        case Character::CharacterName::MAYOR:
            if (dynamic_cast<MayorAction*>(f.action)) FitMayor(f, *kit);
            break;
        // This name is played by the Jesterbee classes, as in AssembleHero. It is also the one
        // case that passes the fighter data on, since the egg's template name needs the id.
        case Character::CharacterName::CHOWKAT:
            if (dynamic_cast<JesterbeeAction*>(f.action)) FitJesterbee(f, data, *kit);
            break;
        case Character::CharacterName::CRIZY:
            if (dynamic_cast<CrizyAction*>(f.action)) FitCrizy(f, *kit);
            break;
        case Character::CharacterName::TAONG_G:
            if (dynamic_cast<TaongGAction*>(f.action)) FitTaongG(f, *kit);
            break;
        // Other characters get nothing here, even when a kit record exists for their id.
        default:
            break;
    }
}

}  // namespace hero_assembly
