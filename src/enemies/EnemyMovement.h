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

    // Where a run was last seen making progress, and for how long it has not since.
    struct TrackedPosition {
        float time = 0.0f;
        engine::Vector2 position;
    };

protected:
    // Restarts `tracked` from where the body stands.
    void ResetTracked(TrackedPosition& tracked) const;
    // One fixed step of a run that stops when it stalls (a wall or a body in the way): true once
    // it has made under `minMovement` of progress for longer than `maxUnmovedTime`.
    bool StalledFor(TrackedPosition& tracked, float minMovement, float maxUnmovedTime) const;
    // Toward the target fighter when it has one, else toward the destination.
    void FaceWhileMoving() override;

private:
    mutable engine::Ref<Enemy> enemy_;  // looked up on first use and kept while it lives
};
