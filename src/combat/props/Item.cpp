/*
 * Finds the items within an attack's box and takes an item through copying, dropping, wear and
 * destruction. Durability steers it: OnAttack lowers it, and at 0 the item can't be picked up and
 * its next drop triggers destruction instead of a landing. OnAttack itself destroys nothing, so a
 * worn-out item lasts until it is dropped or CheckItemDurability runs.
 */
#include "combat/props/Item.h"

#include <algorithm>

#include "combat/fighter/Character.h"
#include "combat/hits/AttackHitValues.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

namespace {
constexpr const char* kDropTrigger = "drop item";
constexpr const char* kDestroyTrigger = "destroy item";
}  // namespace

std::vector<Item*> Item::GetItems(const AttackHitValues* hitValues, const Character* caster) {
    if (!hitValues || !caster) return {};
    return GetItems(*hitValues, caster->transform()->position(), caster->isFlipped);
}

std::vector<Item*> Item::GetItems(const AttackHitValues& hitValues, engine::Vector3 casterPosition,
                                  bool isFlipped) {
    engine::Vector3 flat(casterPosition.x, casterPosition.y, 0.0f);
    engine::Vector2 origin = hitValues.GetWorldOrigin(flat, isFlipped).xy();
    std::vector<Item*> found;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapBoxAll(
             origin, hitValues.attackHitSize, 0.0f, engine::Physics2D::AllLayers)) {
        // The collider may sit on a child of the item, hence the search upwards.
        Item* item = collider->gameObject()->GetComponentInParent<Item>();
        if (!item || !item->CanBePickedUp()) continue;
        // An item with two colliders in the box turns up twice but is listed once.
        if (std::find(found.begin(), found.end(), item) == found.end()) found.push_back(item);
    }
    return found;
}

Item* Item::Place(const Item* source, engine::Vector3 at, engine::Quaternion rotation,
                  engine::Transform* parent) {
    if (!source) return nullptr;
    Item* copy = engine::Object::Instantiate(source, at, rotation, parent);
    if (copy) copy->gameObject()->SetName(source->gameObject()->name());
    return copy;
}

void Item::OnAttack(float /*multiplier*/) {
    // With 20 uses, the twentieth attack brings this to 0 and CanBePickedUp turns false.
    durability -= 1.0f;
}

void Item::OnItemDropped(engine::Vector3 dropBasePosition) {
    transform()->SetPosition(dropBasePosition);
    // Switched on before the trigger is set, since the object may have been hidden until now.
    gameObject()->SetActive(true);
    const bool usable = durability > 0.0f;
    if (animator) {
        animator->SetTrigger(usable ? kDropTrigger : kDestroyTrigger);
    } else if (!usable) {
        DestroyItem();
    }
}

void Item::CheckItemDurability() {
    // Does nothing while uses remain, so calling it on a usable item is harmless.
    if (durability <= 0.0f) DestroyItem();
}

void Item::DestroyItem() {
    engine::Object::Destroy(gameObject());
}

void Item::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
}

void Item::Start() {
    if (dropOnStart) OnItemDropped(transform()->position());
}
