#include "enemies/EnemyBoundsController.h"

#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "enemies/Enemy.h"

void EnemyBoundsController::ClampToArea() {
    Enemy* e = enemy.get();
    CharacterAction* a = e ? e->action.get() : nullptr;
    if (!a || a->isDead) return;
    const bool airborne = e->movement && e->movement->isAirborne();
    if (airborne || a->isDown()) CharacterBoundsController::ClampToArea();
}
