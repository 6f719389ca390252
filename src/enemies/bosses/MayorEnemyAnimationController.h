#pragma once
#include "combat/animation/AnimationController.h"

// The mayor's clip events, relayed to its action: the smoke punches of its combo and the spikes
// of each slam.
class MayorEnemyAnimationController : public AnimationController {
public:
    void CreatePunch(int punchType);
    void CreateEarthSpikes();

    KLONDERS_METHODS(MayorEnemyAnimationController, AnimationController,
                     {"CreatePunch", &MayorEnemyAnimationController::CreatePunch},
                     {"CreateEarthSpikes", &MayorEnemyAnimationController::CreateEarthSpikes})
};
