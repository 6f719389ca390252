/*
 * Writes the camera controller's targetTransform, and does nothing while there is no controller
 * instance.
 */
#include "combat/feedback/CameraFocus.h"

#include "combat/bounds/CameraBoundsController.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/KlonderInPlay.h"
#include "engine/core/Transform.h"

void CameraFocus::Focus() {
    if (CameraBoundsController::instance) CameraBoundsController::instance->targetTransform = transform();
}

void CameraFocus::FocusPlayer() {
    Character* klonder = KlonderInPlay::Get();
    // With no klonder in play the target is cleared, not left on the previous object.
    if (CameraBoundsController::instance)
        CameraBoundsController::instance->targetTransform = klonder ? klonder->transform() : nullptr;
}
