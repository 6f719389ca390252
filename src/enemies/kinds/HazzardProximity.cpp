/*
 * Runs a one-shot mine. The detonator, a child trigger, filters whatever enters it and calls
 * Activate on the mine, which latches isTriggered and starts the explode animation.
 * CreateExplosion and DisableRootTransform are registered by name so that the animation can drive
 * the rest: the blast first, then switching the mine off. RegisterTemplate builds the blast and
 * the mine as named templates and links detonator, mine and blast together.
 */
#include "enemies/kinds/HazzardProximity.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"

namespace {
constexpr const char* kExplosionTemplate = "enemies/mine_explosion";
}

void HazzardProximity::Activate() {
    // Switching on comes before the latch test, so a call on a mine already set off still shows it
    // but does not start the explosion again.
    gameObject()->SetActive(true);
    if (isTriggered) return;
    isTriggered = true;
    engine::Log::Info("HazzardProximity: " + name() + " is set off");
    if (animator) animator->SetTrigger("explode");
}

void HazzardProximity::CreateExplosion() {
    if (!explosionObject) return;
    if (engine::GameObject* blast = engine::Object::Instantiate(explosionObject, transform()->position(),
                                                                engine::Quaternion::identity()))
        blast->SetActive(true);
}

void HazzardProximity::DisableRootTransform() {
    gameObject()->SetActive(false);
}

void HazzardProximityDetonator::OnTriggerEnter2D(engine::Collider2D* other) {
    HazzardProximity* mine = hazzardProximity.get();
    // The latch is tested here as well as in Activate, because Activate would switch a spent mine
    // back on.
    if (!other || !mine || mine->isTriggered) return;
    // The tag is read from the object that owns the collider and must match exactly; with an empty
    // hitTags nothing sets the mine off.
    if (std::find(hitTags.begin(), hitTags.end(), other->gameObject()->tag()) == hitTags.end()) return;
    Character* c = StageHazzard::CharacterOf(other);
    if (!c) return;
    if (!hitsAirborne && c->movement && c->movement->isAirborne()) return;
    mine->Activate();
}

void HazzardProximity::RegisterTemplate() {
    engine::Templates::Register(kExplosionTemplate, [] {
        engine::GameObject* go = engine::GameObject::Create("Mine Explosion");
        go->AddComponent<engine::SpriteRenderer>()->SetSprite("mine_explosion");
        engine::Object::Destroy(go, 0.5f);
        return go;
    });
    engine::Templates::Register(kTemplateName, [] {
        engine::GameObject* go = engine::GameObject::Create("Proximity Mine");
        go->AddComponent<engine::SpriteRenderer>()->SetSprite("proximity_mine");
        auto* blastArea = go->AddComponent<engine::CircleCollider2D>();
        blastArea->SetRadius(1.2f);
        blastArea->SetIsTrigger(true);
        auto* animator = go->AddComponent<engine::Animator>();
        if (auto controller = engine::DataRegistry::Main().FindShared<engine::AnimatorController>(
                engine::AnimatorController::kType, "proximity_mine"))
            animator->SetController(std::move(controller));
        auto* mine = go->AddComponent<HazzardProximity>();
        mine->animator = animator;
        // The mine lists both sides but its detonator lists only the player: an enemy walking in
        // does not set it off, yet can be caught in the blast.
        mine->hitTags = {"Player", "Enemy"};
        mine->explosionObject = engine::Template(kExplosionTemplate);
        engine::GameObject* area = engine::GameObject::Create("Detonator");
        // As a child of the mine, the detonator goes inactive with it. Its radius of 0.5 lies well
        // inside the blast's 1.2, so whoever sets the mine off has already entered the blast area.
        area->transform()->SetParent(go->transform(), false);
        auto* trigger = area->AddComponent<engine::CircleCollider2D>();
        trigger->SetRadius(0.5f);
        trigger->SetIsTrigger(true);
        auto* detonator = area->AddComponent<HazzardProximityDetonator>();
        detonator->hazzardProximity = mine;
        detonator->hitTags = {"Player"};
        return go;
    });
}
