/*
 * Filters trigger entries by tag, fighter and ground contact, and sets off the assigned egg when
 * they pass.
 */
#include "combat/devices/PupaDetonator.h"

#include <algorithm>

#include "combat/devices/Pupa.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/util/Log.h"

void PupaDetonator::OnTriggerEnter2D(engine::Collider2D* other) {
    Pupa* target = pupa.get();
    if (!target) {
        engine::Log::Warning("No pupa assigned");
        return;
    }
    if (!other || std::find(hitTags.begin(), hitTags.end(), other->gameObject()->tag()) == hitTags.end())
        return;
    const engine::GameObject* go = other->gameObject();
    Character* c = go->GetComponent<Character>();
    // The tagged collider may sit on a child of the fighter, so the parent is searched too, one
    // level up only.
    if (!c) {
        engine::Transform* parent = go->transform()->parent();
        c = parent ? parent->gameObject()->GetComponent<Character>() : nullptr;
    }
    if (!c) return;
    // A fighter without a movement component counts as being on the ground.
    if (!hitsAirborne && c->movement && c->movement->isAirborne()) return;
    if (target->IsWaiting()) target->Activate();
}
