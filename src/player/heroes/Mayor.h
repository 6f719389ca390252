#pragma once
#include <vector>

#include "combat/animation/MultiAnimationClipModifier.h"
#include "engine/core/Templates.h"
#include "player/PlayerAnimationController.h"
#include "player/heroes/RunningSwapInAction.h"

enum class MayorPunchType : int { RED_PUNCH = 0, BLUE_PUNCH = 1 };

// The mayor: its burst throws smoke punches from its clips; it swaps in running.
class MayorAction : public RunningSwapInAction {
public:
    std::vector<engine::Template> punches;  // by MayorPunchType
    MultiAnimationClipModifier mClipSpecialAttack;

    // Timed and invulnerable by the first three clips; the special ends after the first two.
    void StartSpecial() override;
    // A new punch of that type along the facing; nothing, logged, for a type the kit lacks.
    void InstantiatePunch(MayorPunchType punchType);
};

class MayorAnimationController : public PlayerAnimationController {
public:
    MayorAction* mayorAction() const;

    void ChargeReady();
    void EnableChargeReadyEffect() {}
    void DisableChargeReadyEffect() {}
    void ActivateGrabAttack();
    void ActivateItemAttack();
    void CreatePunch(int punchType);

    KLONDERS_METHODS(MayorAnimationController, AnimationController,
                     {"ChargeReady", &MayorAnimationController::ChargeReady},
                     {"EnableChargeReadyEffect", &MayorAnimationController::EnableChargeReadyEffect},
                     {"DisableChargeReadyEffect", &MayorAnimationController::DisableChargeReadyEffect},
                     {"ActivateGrabAttack", &MayorAnimationController::ActivateGrabAttack},
                     {"ActivateItemAttack", &MayorAnimationController::ActivateItemAttack},
                     {"CreatePunch", &MayorAnimationController::CreatePunch})
};
