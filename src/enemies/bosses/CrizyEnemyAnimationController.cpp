/*
 * Passes clip events on to the puppeteer's action; the checked cast ignores them when the action
 * is absent or another type.
 */
#include "enemies/bosses/CrizyEnemyAnimationController.h"

#include "enemies/bosses/CrizyEnemyAction.h"

void CrizyEnemyAnimationController::LaunchFan() {
    if (auto* crizy = dynamic_cast<CrizyEnemyAction*>(characterAction.get())) crizy->LaunchFan();
}

void CrizyEnemyAnimationController::CreateTwister() {
    if (auto* crizy = dynamic_cast<CrizyEnemyAction*>(characterAction.get())) crizy->CreateTwister();
}
