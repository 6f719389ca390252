#pragma once
#include "combat/fighter/CharacterMovement.h"
#include "engine/core/Ref.h"

class CharacterController;

// A summoned ally's movement: it runs only while not attacking, faces where it runs, and tells
// its controller of a wall it keeps touching at most every 0.5 s (idling as it does).
class SummonMovement : public CharacterMovement {
public:
    static constexpr float kCollisionInterval = 0.5f;

    engine::Ref<CharacterController> controller;  // found when created
    float lastCollision = -1000.0f;               // game time of the last report

    // --- Overrides, in slot order -------------------------------------------------------------
    bool CanRepath() override { return true; }
    void WalkToDestination() override;
    void RunToDestination() override;
    void OnTargetDestinationReached() override;
    void OnCollision(engine::Collision2D& collision) override;

    // --- Own virtual operations ---------------------------------------------------------------
    virtual bool CanMove();

    void Awake() override;

private:
    // Idles when it may not move; otherwise faces the destination. True when it may move.
    bool FaceToMove();
};
