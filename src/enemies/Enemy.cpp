#include "enemies/Enemy.h"

#include "combat/fighter/CharacterMovement.h"
#include "enemies/EnemyAction.h"
#include "stage/Stage.h"

EnemyAction* Enemy::enemyAction() const {
    return GetComponent<EnemyAction>();
}

void Enemy::SetLevel() {
    // The endless spawner, when it exists, sets the level itself (stage runtime); without a
    // running stage the level stays as set.
    Stage* stage = Stage::instance.get();
    if (!stage) return;
    level = stage->stageLevelInfo.level + addLevel;
}

bool Enemy::CanBeHit(bool hitsAirborne) {
    CharacterAction* a = action.get();
    if (a && movement && movement->isAirborne() && a->juggleCount <= 0 && a->battleStats.juggleCount > 0)
        return false;
    return Character::CanBeHit(hitsAirborne);
}
