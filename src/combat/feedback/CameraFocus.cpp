#include "combat/feedback/CameraFocus.h"

#include "combat/bounds/CameraBoundsController.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"

void CameraFocus::Focus() {
    if (CameraBoundsController::instance) CameraBoundsController::instance->targetTransform = transform();
}

void CameraFocus::FocusPlayer() {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    Player* klonder = team ? team->currentPlayer.get() : nullptr;
    if (CameraBoundsController::instance)
        CameraBoundsController::instance->targetTransform = klonder ? klonder->transform() : nullptr;
}
