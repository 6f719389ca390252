#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

namespace engine {
class Animator;
class Transform;
struct Sprite;
}  // namespace engine

class AttackHitValues;
class Character;

// A stage item a fighter can hold: picked up from the floor, swung until it wears out (each attack
// costs one use), dropped and thrown. Its sprites show in the holder's hand while its own object is
// hidden. It lives with the fighters' rank, below the stage, because the enemies' held shield and
// grenade are items too; the stage's consumables derive from it as well.
class Item : public engine::Component {
public:
    bool dropOnStart = false;  // drops itself where it stands when it starts
    bool pickable = true;
    float durability = 20.0f;                    // uses left
    const AttackHitValues* hitValues = nullptr;  // the attack made with it
    std::vector<const engine::Sprite*> sprites;  // the holder's hand, by paperdoll state
    engine::Ref<engine::Animator> animator;      // the one on its object when not set

    // The items a fighter could pick up with the attack: the attack's box at its world origin for
    // the caster's position and facing; each distinct item on (or above) an overlapping collider,
    // with durability left and pickable, in no particular order. None without hit values.
    static std::vector<Item*> GetItems(const AttackHitValues* hitValues, const Character* caster);
    static std::vector<Item*> GetItems(const AttackHitValues& hitValues, engine::Vector3 casterPosition,
                                       bool isFlipped);

    // --- Virtual operations (shields, grenades and consumables override them) -----------------
    // One use gone; the multiplier is not read.
    virtual void OnAttack(float multiplier);
    // At the point, its object on, "drop item" while it has uses left, else "destroy item" (an
    // item without an animator is destroyed at once then, as its destroy clip would).
    virtual void OnItemDropped(engine::Vector3 dropBasePosition);

    // A copy of the template at the point under `parent`, named as the template (no "(Clone)"
    // in the lines that name it); not dropped yet.
    static Item* Place(const Item* source, engine::Vector3 at, engine::Quaternion rotation,
                       engine::Transform* parent);

    bool CanBePickedUp() const { return pickable && durability > 0.0f; }
    // Destroys its object when worn out (the end of its destroy clip).
    void CheckItemDurability();
    void DestroyItem();

    void Awake() override;
    void Start() override;

    KLONDERS_METHODS(Item, engine::Component, {"CheckItemDurability", &Item::CheckItemDurability},
                     {"DestroyItem", &Item::DestroyItem})
};
