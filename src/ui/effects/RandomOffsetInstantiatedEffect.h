#pragma once
#include "ui/effects/InstantiatedEffect.h"

// An effect scattered anywhere inside a circle around its spawn point.
class RandomOffsetInstantiatedEffect : public InstantiatedEffect {
public:
    float radius = 1.0f;

    // A uniform point of the unit circle times radius, z 0 (the fixed offset is not used).
    engine::Vector3 GetOffset() override;
};
