#include "combat/projectiles/ThrownItem.h"

#include "engine/animation/Animator.h"

void ThrownItem::ResetValues() {
    ThrownObject::ResetValues();
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("throw item");
    collided = false;
}

void ThrownItem::DetectThrowCollision() {
    if (!canCollide || collided) return;
    const std::size_t before = collidedHitBoxes.size();
    ThrownObject::DetectThrowCollision();
    // An item strikes the first thing it meets and flies on harmless.
    collided = collidedHitBoxes.size() > before;
}
