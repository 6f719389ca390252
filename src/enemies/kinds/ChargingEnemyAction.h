#pragma once
#include "combat/animation/AnimationController.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyController.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Templates.h"

class ChargeDirectionArrow;
class ChargingEnemyMovement;

// The charging enemy: aims at its target with an arrow through a wind-up that two hits do not
// interrupt, rams in a straight line until it stalls, meets something in front or reaches a
// destination, and is stunned when it bumps. Its special is free; it rams from where it stands.
class ChargingEnemyAction : public EnemyAction {
public:
    engine::Ref<ChargeDirectionArrow> chargeDirectionArrow;  // made on first use from arrowTemplate
    engine::Template arrowTemplate{"enemies/charge_arrow"};
    BezeirCurve chargeKnockUp;  // flown by a fighter the ram hits
    bool isStunned = false;
    float stunDuration = 2.0f;
    ContinuousMovementData dashAttackContinuousMovement;  // the ram's own copy; its heading is set per ram
    engine::Vector3 chargeDirection;
    float dashAttackRotation = 0.0f;

    ChargingEnemyMovement* chargingMovement() const;
    bool isRamming() const { return isCharging; }

    void AddStart() override;
    void StartSpecial() override;
    void DashAttack() override;
    void EndCharge() override;
    void GetUp() override;
    void OnFlinch() override;
    void OnKnockUp() override;
    void OnDeath() override;
    void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) override;
    HitBox::HitResult TryHit(HitBox* hitBox, const AttackHitValues* attackHitValues,
                             const HitBox::HitProperties& hitProperties) override;
    bool CanAttack() override;
    bool CanUseSpecialAttack() override;
    bool IsInSpecialAttackRange(Character* target) override;
    bool IsInAttackRange(Character* target) override;

    // The wind-up clip's release point: the aim stops and the ram starts.
    void StartChargeMovement();
    // A ram stopped: idle, stunned for stunDuration; the arrow hides in every case.
    void OnBump();
    // First the stagger pose, then (the stagger clip's end) the dizzy loop.
    void Stun();
    void EndStun();
    void CheckChargeHit();
    // The ram's frame step without the combat update.
    void CheckCharging();
    void SetChargeDirection();
    void ShowChargeDirection();
    void HideChargeDirection();

    void Update() override;

    KLONDERS_METHODS(ChargingEnemyAction, EnemyAction, {"EndStun", &ChargingEnemyAction::EndStun},
                     {"StartChargeMovement", &ChargingEnemyAction::StartChargeMovement},
                     {"CheckChargeHit", &ChargingEnemyAction::CheckChargeHit},
                     {"CheckCharging", &ChargingEnemyAction::CheckCharging})

private:
    engine::Routine AimRoutine();
    void StopAim();
    engine::RoutineHandle aim_;
    bool windingUp_ = false;
};

// The charger's facade: the two animation events of its wind-up and stagger clips.
class ChargingEnemyAnimationController : public AnimationController {
public:
    void StartChargeMovement();
    void BumpEnded();

    KLONDERS_METHODS(ChargingEnemyAnimationController, AnimationController,
                     {"StartChargeMovement", &ChargingEnemyAnimationController::StartChargeMovement},
                     {"BumpEnded", &ChargingEnemyAnimationController::BumpEnded})
};

// The charger's decision loop: no decisions while it winds up, rams or is stunned.
class ChargingEnemyController : public EnemyController {
public:
    bool CanDecide() override;
};
