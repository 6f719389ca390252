#pragma once
#include "combat/fighter/CharacterMovement.h"

// The movement a decision loop steers: it goes to a destination only while it may move (idling
// otherwise, the destination kept), faces as it goes, and reports a touching obstacle to the loop
// at most every kCollisionInterval (idling as it does).
class SteeredMovement : public CharacterMovement {
public:
    static constexpr float kCollisionInterval = 0.5f;

    float lastCollision = -1000.0f;  // game time of the last obstacle report

    bool CanRepath() override { return true; }
    void WalkToDestination() override;
    void RunToDestination() override;
    void OnCollision(engine::Collision2D& collision) override;
    virtual bool CanMove() = 0;

protected:
    virtual void FaceWhileMoving() = 0;

private:
    // Idles when it may not move; otherwise faces. True when it may move.
    bool FaceToMove();
};
