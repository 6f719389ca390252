#pragma once
#include <string>
#include <vector>

#include "combat/hits/HitBox.h"
#include "combat/projectiles/ProjectileDamage.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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
    bool isShell = false;                                   // a harmless casing
    const AttackHitValues* shellAttackHitValues = nullptr;  // not read
    bool isFlipped = false;                                 // flies left

    // The hit for a target now: the source's damage at this moment, or the damage taken when the
    // shot was fired when the source has been destroyed since.
    HitBox::HitProperties GetHitProperties();
    // Called at start; a firer that sets the source later may call it again.
    void RecordFiredDamage();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    ProjectileDamage damage_;
    bool spent_ = false;    // destroyed on a hit
    float spentAt_ = 0.0f;  // the fixed time of that step
};
