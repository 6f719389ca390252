#pragma once
#include "combat/hits/HitBox.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Animator;
class BoxCollider2D;
class GameObject;
class Transform;
}  // namespace engine

class Item;

// A stage prop that only the player's klonders break: each of their hits takes one of hitCounts
// (a damage number of 1 and a spark on the side facing the hitter), the last one breaks it (its
// collider off, particles, its item dropped) and the "break" clip ends by destroying it. The
// bee boss's egg derives from it.
class Breakable : public HitBox {
public:
    int hitCounts = 5;                               // hits left
    engine::Ref<engine::GameObject> particleSystem;  // shown on breaking; optional
    engine::Ref<Item> dropItem;                      // an item template or a hidden item; optional
    engine::Ref<engine::BoxCollider2D> boxCollider;  // its own, taken when it is created
    engine::Ref<engine::Animator> animator;          // the one on its object when not set

    // Hits from anything but a klonder report no hit and change nothing.
    HitResult ReceiveDamage(const HitProperties& hitProperties) override;

    // --- Virtual operations after those of HitBox -------------------------------------------
    // Its side facing the source, a little up (SideHitPosition).
    virtual engine::Vector3 GetOnHitPosition(engine::Transform* sourceTransform);
    virtual void OnBreak();

    // "Box on hit" and the "hit" trigger.
    void OnBeingHit();
    // A copy of dropItem at its position (template's rotation), under the section in play, dropped
    // there; nothing without one.
    void DropItem();
    // The end of the "break" clip.
    void DestroyObject();

    // Where a spark shows on a prop of that width struck from the source: the side facing it
    // (s = +1 with the source to the left, -1 to the right, 0 level), minus s x width / 2 in x,
    // plus (0.1 x s, 0.7). `flipped` tells whether the prop lies to the right of the source.
    static engine::Vector3 SideHitPosition(engine::Vector3 position, float width, engine::Vector3 source,
                                           bool* flipped);

    void Awake() override;

    KLONDERS_METHODS(Breakable, HitBox, {"DestroyObject", &Breakable::DestroyObject},
                     {"DropItem", &Breakable::DropItem})
};
