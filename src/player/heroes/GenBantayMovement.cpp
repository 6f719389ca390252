/*
 * Keeps the rage body's idle and run animation in step with the movement, and gates jump and roll
 * on the movement's own body being active.
 */
#include "player/heroes/GenBantayMovement.h"

#include "engine/core/GameObject.h"
#include "player/heroes/GenBantayAction.h"
#include "player/heroes/GenBantayAnimationController.h"

bool GenBantayMovement::CurrentBodyOn() const {
    // A missing controller counts as off, and so does a body whose parent object is inactive.
    const AnimationController* current = animationController.get();
    return current && current->gameObject()->activeInHierarchy();
}

void GenBantayMovement::Jump() {
    if (CurrentBodyOn()) PlayerMovement::Jump();
}

void GenBantayMovement::Idle() {
    PlayerMovement::Idle();
    if (rageAnimationController) rageAnimationController->SetToIdle();
}

void GenBantayMovement::Run(engine::Vector2 direction) {
    PlayerMovement::Run(direction);
    if (rageAnimationController) rageAnimationController->SetToRunning();
}

void GenBantayMovement::DodgeRoll() {
    if (!CurrentBodyOn()) return;
    // Comes after the gate, so a refused roll keeps the carried enemies.
    if (auto* action = GetComponent<GenBantayAction>()) action->ReleaseGrab();
    PlayerMovement::DodgeRoll();
}
