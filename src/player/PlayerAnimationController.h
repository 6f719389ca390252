#pragma once
#include "combat/animation/AnimationController.h"

class PlayerAction;

// The heroes' animation facade; hero kits derive from it.
class PlayerAnimationController : public AnimationController {
public:
    // The action as a PlayerAction; none when no action is set.
    PlayerAction* playerAction() const;
};
