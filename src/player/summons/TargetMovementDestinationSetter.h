#pragma once
#include "combat/fighter/CharacterMovement.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

// Scene testing: key 1 sends the movement to the point.
class TargetMovementDestinationSetter : public engine::Component {
public:
    engine::Ref<engine::Transform> targetPoint;
    engine::Ref<CharacterMovement> controlledMovement;
    MovementState movementType = MovementState::RUNNING;

    // Nothing when either is missing.
    void SetTargetMovementDestination();
    void Update() override;
};

// A movement speed kept with a scene object; it has no behaviour.
class Physics2DMovement : public engine::Component {
public:
    float ms = 1.0f;
};
