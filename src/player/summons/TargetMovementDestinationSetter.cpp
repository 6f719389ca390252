/*
 * Passes on the point's position as it is when key 1 goes down, so moving the point afterwards
 * changes nothing until the next press.
 */
#include "player/summons/TargetMovementDestinationSetter.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

void TargetMovementDestinationSetter::SetTargetMovementDestination() {
    if (!targetPoint || !controlledMovement) return;
    controlledMovement->SetTargetMovementDestination(targetPoint->position(), movementType);
}

void TargetMovementDestinationSetter::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Alpha1)) SetTargetMovementDestination();
}
