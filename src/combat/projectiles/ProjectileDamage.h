#pragma once
#include "combat/fighter/Character.h"
#include "combat/hits/HitBox.h"

namespace engine {
class Transform;
}

class AttackHitValues;

// What a projectile deals: its firer's damage at the moment of the hit, or, once the firer has
// been destroyed, what the firer would have dealt when the shot was fired.
class ProjectileDamage {
public:
    // Keeps the firer's damage now; nothing without a firer or hit values.
    void RecordFired(Character* source, const AttackHitValues* hitValues);
    HitBox::HitProperties HitProperties(Character* source, const AttackHitValues* hitValues,
                                        engine::Transform* projectile) const;

private:
    Character::Damage firedDamage_;
    bool hasFiredDamage_ = false;
};
