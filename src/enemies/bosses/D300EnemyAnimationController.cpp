/*
 * Passes animation events on to the robot's action and runs the looping explosion routine. The
 * action is looked up at each event, and an event does nothing when it is not a D300EnemyAction.
 */
#include "enemies/bosses/D300EnemyAnimationController.h"

#include "combat/fighter/CharacterAction.h"
#include "enemies/bosses/D300EnemyAction.h"
#include "ui/effects/InstantiatedEffect.h"

D300EnemyAction* D300EnemyAnimationController::Robot() const {
    return dynamic_cast<D300EnemyAction*>(characterAction.get());
}

void D300EnemyAnimationController::ShootChestMissile() {
    if (D300EnemyAction* robot = Robot()) robot->ShootChestMissile();
}

void D300EnemyAnimationController::ShootMissileBarrageLeft() {
    if (D300EnemyAction* robot = Robot()) robot->ShootMissileBarrage(true);
}

void D300EnemyAnimationController::ShootMissileBarrageRight() {
    if (D300EnemyAction* robot = Robot()) robot->ShootMissileBarrage(false);
}

void D300EnemyAnimationController::CreateLaser() {
    if (D300EnemyAction* robot = Robot()) robot->ActivateChestLaser();
}

void D300EnemyAnimationController::ResetChestLaserAnimatorController() {
    if (D300EnemyAction* robot = Robot()) robot->ResetLaserAnimatorController();
}

void D300EnemyAnimationController::StartRandomExplostion() {
    EndRandomExplostion();
    explosions_ = StartRoutine(RandomExplosions());
}

// The handle is emptied as well as stopped, so calling this twice, or with nothing running, does
// no harm.
void D300EnemyAnimationController::EndRandomExplostion() {
    if (explosions_.running()) StopRoutine(explosions_);
    explosions_ = {};
}

void D300EnemyAnimationController::OnDisable() {
    EndRandomExplostion();
}

// Never finishes by itself; it ends through EndRandomExplostion. The batch comes before the wait,
// so the first effects appear at once: a batch of 1 every 0.2 seconds makes about five a second.
engine::Routine D300EnemyAnimationController::RandomExplosions() {
    while (true) {
        for (int i = 0; i < randomExplosionBatchCount; ++i) InstantiateEffect(randomExplostionEffect.get());
        co_await engine::WaitForSeconds(randomExplosionInterval);
    }
}
