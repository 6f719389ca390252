/*
 * Works out the world-space corners of an attack's box for drawing, using the same GetWorldOrigin
 * as the hit queries.
 */
#include "combat/hits/AttackHitVisualizer.h"

#include "combat/fighter/Character.h"
#include "combat/hits/AttackHitValues.h"
#include "engine/core/Transform.h"

std::array<engine::Vector3, 4> AttackHitVisualizer::GetCorners() {
    engine::Vector3 p = transform()->position();
    if (!attackHitValues) return {p, p, p, p};
    // Without a fighter above, isFlipped keeps its previous value.
    if (auto* c = GetComponentInParent<Character>(true)) isFlipped = c->isFlipped;
    engine::Vector3 centre = attackHitValues->GetWorldOrigin(p, isFlipped);
    // Corners lie half a size from the centre.
    engine::Vector2 h = attackHitValues->attackHitSize * 0.5f;
    return {centre + engine::Vector3(-h.x, -h.y, 0.0f), centre + engine::Vector3(h.x, -h.y, 0.0f),
            centre + engine::Vector3(h.x, h.y, 0.0f), centre + engine::Vector3(-h.x, h.y, 0.0f)};
}
