/*
 * Picks a random offset in a circle of the given radius, leaving z at 0.
 */
#include "ui/RandomOffsetInstantiatedEffect.h"

#include "engine/Random.h"

engine::Vector3 RandomOffsetInstantiatedEffect::GetOffset() {
    engine::Vector2 p = engine::Random::insideUnitCircle() * radius;
    return {p.x, p.y, 0.0f};
}
