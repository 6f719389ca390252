/*
 * Passes two clip events on to the mayor's action; the cast gives null for a missing action or one
 * of another class, and the event then does nothing.
 */
#include "enemies/bosses/MayorEnemyAnimationController.h"

#include "enemies/bosses/MayorEnemyAction.h"

namespace {

MayorEnemyAction* Mayor(CharacterAction* action) {
    return dynamic_cast<MayorEnemyAction*>(action);
}

}  // namespace

void MayorEnemyAnimationController::CreatePunch(int punchType) {
    if (MayorEnemyAction* mayor = Mayor(characterAction.get())) mayor->InstantiatePunch(punchType);
}

void MayorEnemyAnimationController::CreateEarthSpikes() {
    if (MayorEnemyAction* mayor = Mayor(characterAction.get())) mayor->CreateEarthSpikes();
}
