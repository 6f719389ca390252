#include "combat/projectiles/ThrownItem.h"

#include "engine/animation/Animator.h"

void ThrownItem::ResetValues() {
    ThrownObject::ResetValues();
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger("throw item");
    collided = false;
}

void ThrownItem::DetectThrowCollision() {
    if (canCollide && !collided) ThrownObject::DetectThrowCollision();
}
