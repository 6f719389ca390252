#include "enemies/Enemy.h"

#include "enemies/EnemyAction.h"

EnemyAction* Enemy::enemyAction() const { return GetComponent<EnemyAction>(); }
void Enemy::SetLevel() {}
bool Enemy::CanBeHit(bool hitsAirborne) { return Character::CanBeHit(hitsAirborne); }
