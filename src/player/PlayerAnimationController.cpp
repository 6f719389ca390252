/*
 * Gives the stored action as a PlayerAction by a checked cast, null for other types.
 */
#include "player/PlayerAnimationController.h"

#include "player/PlayerAction.h"

PlayerAction* PlayerAnimationController::playerAction() const {
    return dynamic_cast<PlayerAction*>(characterAction.get());
}
