#pragma once
#include "combat/hits/HitBox.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyMovement.h"

// The flying enemy: takes off as its attack, moves through the air toward its slot and dives on
// its target as its special. Aloft is its isCharging flag and its flying pose ("has item"); it
// never leaves the ground plane.
class FlyingEnemyAction : public EnemyAction {
public:
    bool isAloft() const { return isCharging; }

    void Attack() override;
    void StartSpecial() override;
    void EndSpecial() override;
    void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) override;
    HitBox::HitResult TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                             const HitBox::HitProperties& hitProperties) override;
    bool CanAttack() override;
    bool CanUseSpecialAttack() override;
    bool IsInSpecialAttackRange(Character* target) override;
    bool IsInAttackRange(Character* target) override;

    KLONDERS_METHODS(FlyingEnemyAction, EnemyAction, {"EndSpecial", &FlyingEnemyAction::EndSpecial})
};

// While its enemy is aloft, a hit that does not reach airborne targets misses it entirely.
class FlyingEnemyHitBox : public HitBox {
public:
    HitResult ReceiveDamage(const HitProperties& hitProperties) override;
};

// Flying moves neither test CanMove nor end the charge: moving never brings the flyer down.
class FlyingEnemyMovement : public EnemyMovement {
public:
    // Not grabbed, attacking, flinching, down or dead, and aloft; offered, not consulted here.
    bool CanMove() override;
    void WalkToDestination() override;
    void RunToDestination() override;
    void Walk(engine::Vector2 direction) override;
    void Run(engine::Vector2 direction) override;
};
