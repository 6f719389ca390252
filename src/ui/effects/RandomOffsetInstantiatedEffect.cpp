/*
 * Draws a new random offset on each call, scattering repeated spawns.
 */
#include "ui/effects/RandomOffsetInstantiatedEffect.h"

#include "engine/util/Random.h"

engine::Vector3 RandomOffsetInstantiatedEffect::GetOffset() {
    engine::Vector2 p = engine::Random::insideUnitCircle() * radius;
    return {p.x, p.y, 0.0f};
}
