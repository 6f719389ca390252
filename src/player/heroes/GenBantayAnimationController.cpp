/*
 * Passes clip events and armour changes from a body's animation controller to the hero's action.
 * The action is looked up by cast at each call, so an event does nothing when no action, or one of
 * another type, is set.
 */
#include "player/heroes/GenBantayAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "player/heroes/GenBantayAction.h"

GenBantayAction* GenBantayAnimationController::genBantayAction() const {
    return dynamic_cast<GenBantayAction*>(characterAction.get());
}

void GenBantayAnimationController::OnArmorChange(int level, int count) {
    // Without an icon the base display is skipped too.
    if (!statusIconRenderer) return;
    const GenBantayAction* action = genBantayAction();
    if (!action || !action->isOnBurst) {
        PlayerAnimationController::OnArmorChange(level, count);
        return;
    }
    // Here level and count are ignored: the icon shows even at a count of 0.
    statusIconRenderer->gameObject()->SetActive(true);
    if (armorStatusText) armorStatusText->text.clear();
}

void GenBantayAnimationController::ToRageMode() {
    if (GenBantayAction* a = genBantayAction()) a->ChangeCharacter(true);
}

void GenBantayAnimationController::ToNormalMode() {
    if (GenBantayAction* a = genBantayAction()) a->ChangeCharacter(false);
}

void GenBantayAnimationController::TryGrabEnemy() {
    if (GenBantayAction* a = genBantayAction()) a->TryGrabEnemy();
}

void GenBantayAnimationController::Bump() {
    if (GenBantayAction* a = genBantayAction()) a->OnBump();
}
