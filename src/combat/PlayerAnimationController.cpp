/*
 * Gives null as the player action, so callers must check it.
 */
#include "combat/PlayerAnimationController.h"

PlayerAction* PlayerAnimationController::playerAction() const { return nullptr; }
