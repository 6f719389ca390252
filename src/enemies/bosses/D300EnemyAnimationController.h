#pragma once
#include "combat/animation/AnimationController.h"
#include "engine/core/Routine.h"

class D300EnemyAction;
class InstantiatedEffect;

// The robot's clips call its shots through this facade, and start and stop a routine that keeps
// scattering explosions around it (a batch every interval) until told to stop.
class D300EnemyAnimationController : public AnimationController {
public:
    engine::Ref<InstantiatedEffect> randomExplostionEffect;
    int randomExplosionBatchCount = 1;
    float randomExplosionInterval = 0.2f;

    // Animation events.
    void ShootChestMissile();
    void ShootMissileBarrageLeft();
    void ShootMissileBarrageRight();
    void CreateLaser();
    void ResetChestLaserAnimatorController();
    // A second start replaces the running routine rather than doubling it.
    void StartRandomExplostion();
    void EndRandomExplostion();
    bool IsExploding() const { return explosions_.running(); }

    // Switched off, the robot leaves no routine behind.
    void OnDisable() override;

    KLONDERS_METHODS(D300EnemyAnimationController, AnimationController,
                     {"ShootChestMissile", &D300EnemyAnimationController::ShootChestMissile},
                     {"ShootMissileBarrageLeft", &D300EnemyAnimationController::ShootMissileBarrageLeft},
                     {"ShootMissileBarrageRight", &D300EnemyAnimationController::ShootMissileBarrageRight},
                     {"CreateLaser", &D300EnemyAnimationController::CreateLaser},
                     {"ResetChestLaserAnimatorController",
                      &D300EnemyAnimationController::ResetChestLaserAnimatorController},
                     {"StartRandomExplostion", &D300EnemyAnimationController::StartRandomExplostion},
                     {"EndRandomExplostion", &D300EnemyAnimationController::EndRandomExplostion})

private:
    D300EnemyAction* Robot() const;
    engine::Routine RandomExplosions();
    engine::RoutineHandle explosions_;
};
