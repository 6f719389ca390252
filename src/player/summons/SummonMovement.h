#pragma once
#include "combat/fighter/SteeredMovement.h"
#include "engine/core/Ref.h"

class CharacterController;

// A summoned ally's movement: it runs only while not attacking, faces where it runs, and tells
// its controller of a wall it keeps touching at most every 0.5 s (idling as it does).
class SummonMovement : public SteeredMovement {
public:
    engine::Ref<CharacterController> controller;  // found when created

    // --- Overrides, in slot order -------------------------------------------------------------
    void OnTargetDestinationReached() override;
    bool CanMove() override;

    void Awake() override;

protected:
    // Toward the destination.
    void FaceWhileMoving() override;
};
