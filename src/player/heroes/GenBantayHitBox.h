#pragma once
#include "combat/hits/HitBox.h"

// The dog general's hit box: while his rage timer runs no hit takes his last HP point.
class GenBantayHitBox : public HitBox {
public:
    HitResult ReceiveDamage(const HitProperties& hitProperties) override;
};
