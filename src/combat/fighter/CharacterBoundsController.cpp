/*
 * Once a frame, puts a bounded fighter's position back inside the active arena, keeping half its
 * box away from each edge.
 */
#include "combat/fighter/CharacterBoundsController.h"

#include "combat/bounds/AreaBounds.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"

void CharacterBoundsController::ClampToArea() {
    AreaBounds* area = AreaBounds::GetActiveAreaBounds();
    if (!area || !area->bounds) return;
    engine::Bounds box = area->bounds->bounds();
    // Without a box the point itself may reach the edge. In an arena from 0 to 10, a box 2 wide
    // keeps x between 1 and 9.
    engine::Vector2 half = characterBounds ? characterBounds->size() * 0.5f : engine::Vector2{};
    engine::Vector3 p = transform()->position();
    // Stepwise, so an arena narrower than the fighter gives its lower edge rather than nonsense.
    p.x = AreaBounds::ClampStepwise(p.x, box.min().x + half.x, box.max().x - half.x);
    p.y = AreaBounds::ClampStepwise(p.y, box.min().y + half.y, box.max().y - half.y);
    p.z = 0.0f;
    transform()->SetPosition(p);
}

void CharacterBoundsController::LateUpdate() {
    if (isBounded) ClampToArea();
}
