#pragma once
#include "combat/animation/AnimationController.h"

class GirlyAction;

// The girl's facade (the plain one: her clips need nothing of the player's).
class GirlyAnimationController : public AnimationController {
public:
    GirlyAction* girlyAction() const;

    // The special's event.
    void SummonCats();

    KLONDERS_METHODS(GirlyAnimationController, AnimationController,
                     {"SummonCats", &GirlyAnimationController::SummonCats})
};
