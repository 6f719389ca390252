#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

class AttackHitValues;
class Character;

// A straight shot fired by ranged enemies, bosses and heroes. Flies along x on every physics
// step and hits tagged objects whose hit box it touches.
class HorizontalProjectile : public engine::Component {
public:
    engine::Ref<Character> sourceCharacter;
    bool destroyOnHit = true;
    float speed = 10.0f;
    float xForwardOffset = 0.3f;
    const AttackHitValues* attackHitValues = nullptr;
    float maxTimeToLive = 5.0f;
    std::vector<std::string> hitTags;
    bool isShell = false;  // a harmless casing
    const AttackHitValues* shellAttackHitValues = nullptr;  // not read
    bool isFlipped = false;  // flies left

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
