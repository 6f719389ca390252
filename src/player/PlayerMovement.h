#pragma once
#include "combat/fighter/CharacterMovement.h"

class AutoAimController;

// The player's klonders' movement: an invulnerable jump, a grab check on horizontal moves, and
// the auto-aim's auto-walk ended with a destination.
class PlayerMovement : public CharacterMovement {
public:
    // The fighter's auto-aim, whose run to a target ends with any end of a destination; the one
    // on the same object when unset.
    engine::Ref<AutoAimController> autoAimController;

    void Jump() override;
    void Walk(engine::Vector2 direction) override;
    void Run(engine::Vector2 direction) override;
    void CheckContinuousMovement() override;
    void EndTargetMovementDestination() override;
    virtual bool CanMove();

    // LEFT or RIGHT by VectorToDirection2D: the vertical part is not strictly larger.
    static bool IsDirectionHorizontal(engine::Vector2 direction);

    void Start() override;
};
