#pragma once
#include "player/PlayerAnimationController.h"

class GenBantayAction;

// The facade of either of the dog general's bodies; their clips call back through it.
class GenBantayAnimationController : public PlayerAnimationController {
public:
    // The action as GenBantayAction; none when another action is set.
    GenBantayAction* genBantayAction() const;

    // In rage the armour icon shows without a count; otherwise the common display.
    void OnArmorChange(int level, int count) override;

    // --- Animation events ---------------------------------------------------------------------
    void ToRageMode();
    void ToNormalMode();
    void TryGrabEnemy();
    void Bump();

    KLONDERS_METHODS(GenBantayAnimationController, PlayerAnimationController,
                     {"ToRageMode", &GenBantayAnimationController::ToRageMode},
                     {"ToNormalMode", &GenBantayAnimationController::ToNormalMode},
                     {"TryGrabEnemy", &GenBantayAnimationController::TryGrabEnemy},
                     {"Bump", &GenBantayAnimationController::Bump})
};
