/*
 * Forwards the summon event to the action, and ignores it when the action is of another type.
 */
#include "player/heroes/GirlyAnimationController.h"

#include "player/heroes/GirlyAction.h"

GirlyAction* GirlyAnimationController::girlyAction() const {
    return dynamic_cast<GirlyAction*>(characterAction.get());
}

void GirlyAnimationController::SummonCats() {
    if (GirlyAction* a = girlyAction()) a->SummonCats();
}
