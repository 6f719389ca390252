#pragma once
#include "combat/fighter/SteeredMovement.h"

class Enemy;

// Enemies' movement: walks to destinations only when free, and reports a touching obstacle to
// the decision loop at most every 0.5 s.
class EnemyMovement : public SteeredMovement {
public:
    Enemy* enemy() const;

    void OnTargetDestinationReached() override;
    bool CanMove() override;

protected:
    // Toward the target fighter when it has one, else toward the destination.
    void FaceWhileMoving() override;

private:
    mutable engine::Ref<Enemy> enemy_;  // looked up on first use and kept while it lives
};
