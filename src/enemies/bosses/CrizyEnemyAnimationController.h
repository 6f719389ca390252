#pragma once
#include "combat/animation/AnimationController.h"

// The puppeteer's clip events, relayed to its action: the fan of the charge clip and the twister
// of the special.
class CrizyEnemyAnimationController : public AnimationController {
public:
    void LaunchFan();
    void CreateTwister();

    KLONDERS_METHODS(CrizyEnemyAnimationController, AnimationController,
                     {"LaunchFan", &CrizyEnemyAnimationController::LaunchFan},
                     {"CreateTwister", &CrizyEnemyAnimationController::CreateTwister})
};
