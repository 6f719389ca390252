#include "enemies/EnemyMovement.h"

#include "enemies/Enemy.h"

Enemy* EnemyMovement::enemy() const { return GetComponent<Enemy>(); }
void EnemyMovement::WalkToDestination() { CharacterMovement::WalkToDestination(); }
void EnemyMovement::RunToDestination() { CharacterMovement::RunToDestination(); }
void EnemyMovement::OnTargetDestinationReached() { CharacterMovement::OnTargetDestinationReached(); }
void EnemyMovement::OnCollision(engine::Collision2D& collision) { CharacterMovement::OnCollision(collision); }
bool EnemyMovement::CanMove() { return true; }
