#pragma once
#include "combat/vitals/Vital.h"

// A klonder's hit points: reaching zero is its death.
class PlayerHpVital : public Vital {
public:
    // The fighter's action OnDeath, then the klonder stops taking touch control. Nothing without
    // a Character on the object.
    void OnZero() override;
};
