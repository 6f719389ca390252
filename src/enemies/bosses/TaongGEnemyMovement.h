#pragma once
#include <optional>

#include "combat/fighter/MovementDestination.h"
#include "enemies/EnemyMovement.h"

// The mud giant's movement: its jump to the middle of the fight area is a run through bodies and
// obstacles (its box off) at jumpSpeed; it never makes the ordinary dash.
class TaongGEnemyMovement : public EnemyMovement {
public:
    std::optional<MovementDestination> jumpTargetMovementDestination;  // set only while jumping
    float jumpSpeed = 3.0f;

    void ImportantFixedUpdate() override;
    // The jump's clip and "dashing" on; no physical jump.
    void Jump() override;
    void Dash() override {}
    // Bodies and obstacles are passed through while jumping.
    void OnCollision(engine::Collision2D& collision) override;

    // The clip's take-off: box off, aim at the centre of the active fight area.
    void JumpToCenter();
    void SetCenterTargetPosition();
    // The jump's physics step; false when no jump is under way.
    bool CheckJumpTargetMovementDestination();
    void JumpToDestination();
    void OnCenter();
    // Drops a jump under way or a landing not yet played (its death): box back on, no tantrum.
    void CancelJump();

    KLONDERS_METHODS(TaongGEnemyMovement, EnemyMovement, {"OnCenter", &TaongGEnemyMovement::OnCenter})
};
