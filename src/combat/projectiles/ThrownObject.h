#pragma once
#include <string>
#include <vector>

#include "combat/hits/HitBox.h"
#include "core/rules/Direction2D.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

class AttackHitValues;
class Character;

// Something thrown along the ground (an item, a grabbed fighter, a hero's shot). It flies
// throwDistance in throwDuration, stops at obstacles, tests for hits on every third frame and
// reports its hits to the thrower's action like a melee attack. The component is on while it
// flies; the same object can be thrown again.
class ThrownObject : public engine::Component {
public:
    engine::Ref<Character> throwerCharacter;
    std::vector<engine::Ref<HitBox>> collidedHitBoxes;  // hit by the current throw
    std::vector<std::string> hitTags;
    bool isObstacleColliding = true;
    bool hitsAirborne = false;  // not read by this base
    float throwDuration = 1.0f;
    float throwDistance = 1.0f;
    Direction2D direction = Direction2D::RIGHT;  // only LEFT and RIGHT move
    const AttackHitValues* hitValues = nullptr;
    bool destroyOnEnd = false;  // read by subclasses only
    float throwTimer = 0.0f;
    float halfWidth = 0.0f;
    HitBox::HitProperties hitProperties;  // the hit handed to each target

    // The fighter on the same object, when a fighter is thrown.
    Character* thrownCharacter() const;
    float speed() const { return throwDuration > 0.0f ? throwDistance / throwDuration : 0.0f; }

    // Finds a ThrownObject on the object or its children; false when there is none.
    static bool TryThrow(engine::GameObject* object, Direction2D throwDirection, Character* thrower,
                         HitBox* exemptedHitBox);

    // --- Virtual operations (ThrownItem overrides them) ------------------------------------------
    virtual void ResetValues();
    virtual void DetectThrowCollision();
    virtual void OnEnd();

    // Local scale (1, 1, 1) for RIGHT, (-1, 1, 1) for LEFT.
    void SetFlipScale();
    // How far the object may move along d before an obstacle stops it.
    float GetFreeDistance(engine::Vector2 d) const;
    bool HasCollided(const HitBox* hitBox) const;
    // From the current thrower: its damage (unscaled power), itself as the source, the attack's
    // spark. Built at the first start and again on every throw, so a later thrower's hit is its own.
    void BuildHitProperties();

    void Start() override;
    void Update() override;
};
