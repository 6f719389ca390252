#include "combat/feedback/CameraFocus.h"

#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/CameraBoundsController.h"

void CameraFocus::Focus() {
    if (CameraBoundsController::instance) CameraBoundsController::instance->targetTransform = transform();
}

void CameraFocus::FocusPlayer() {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    Player* klonder = team ? team->currentPlayer.get() : nullptr;
    if (CameraBoundsController::instance)
        CameraBoundsController::instance->targetTransform = klonder ? klonder->transform() : nullptr;
}
