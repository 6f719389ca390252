#pragma once
#include "enemies/EnemyMovement.h"

class ChargingEnemyAction;

// The charger's movement: while it rams it runs straight at chargingSpeed, ignores the decision
// loop's re-paths and bumps when it stalls (under minChargeMovement of progress for longer than
// maxChargeUnmovedTime), meets something in front or reaches its destination.
class ChargingEnemyMovement : public EnemyMovement {
public:
    float chargingSpeed = 8.0f;
    float collisionThreshold = 0.5f;
    float minChargeMovement = 0.5f;
    float maxChargeUnmovedTime = 0.3f;
    TrackedPosition previousTrackedPosition;

    ChargingEnemyAction* chargingAction() const;
    void ResetStallTracking();
    // Ignored while stunned; else the destination ends and the action bumps.
    void OnBump();

    void Idle() override;
    void SetTargetMovementDestination(engine::Vector3 destination, MovementState movementType) override;
    // Attacking does not hold it back while it rams.
    bool AttackHoldsDestination() const override;
    void RunToDestination() override;
    bool CanMove() override;
    void OnTargetDestinationReached() override;
    bool CanRepath() override;
    void OnCollision(engine::Collision2D& collision) override;
    void ImportantFixedUpdate() override;

private:
    bool Ramming() const;
    bool Stunned() const;
};
