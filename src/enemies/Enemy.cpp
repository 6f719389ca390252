#include "enemies/Enemy.h"

#include "combat/fighter/BattleState.h"
#include "combat/fighter/CharacterMovement.h"
#include "enemies/EnemyAction.h"

EnemyAction* Enemy::enemyAction() const {
    return GetComponent<EnemyAction>();
}

void Enemy::SetLevel() {
    // The endless spawner, when it exists, sets the level itself (stage runtime); without a
    // running stage the level stays as set.
    const BattleState::RunningStage* stage = BattleState::CurrentStage();
    if (!stage) return;
    level = stage->StageLevel() + addLevel;
}

bool Enemy::CanBeHit(bool hitsAirborne) {
    CharacterAction* a = action.get();
    if (a && movement && movement->isAirborne() && a->juggleCount <= 0 && a->battleStats.juggleCount > 0)
        return false;
    return Character::CanBeHit(hitsAirborne);
}
