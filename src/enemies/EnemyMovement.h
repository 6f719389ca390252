#pragma once
#include "combat/fighter/CharacterMovement.h"

class Enemy;

// Enemies' movement: walks to destinations only when free, and reports a touching obstacle to
// the decision loop at most every 0.5 s.
class EnemyMovement : public CharacterMovement {
public:
    float lastCollision = -1000.0f;  // game time of the last obstacle report

    Enemy* enemy() const;

    bool CanRepath() override { return true; }
    void WalkToDestination() override;
    void RunToDestination() override;
    void OnTargetDestinationReached() override;
    void OnCollision(engine::Collision2D& collision) override;
    virtual bool CanMove();

private:
    // Toward the target fighter when it has one, else toward the destination.
    void FaceWhileMoving();

    mutable engine::Ref<Enemy> enemy_;  // looked up on first use and kept while it lives
};
