#pragma once
#include "combat/animation/MultiAnimationClipModifier.h"
#include "combat/fighter/ContinuousMovementData.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "player/PlayerAction.h"
#include "player/PlayerAnimationController.h"

namespace engine {
class GameObject;
}

// The bee (the klonder CHOWKAT): its burst is a fast run that lays pupae; through it the bee can
// only run.
class JesterbeeAction : public PlayerAction {
public:
    engine::Template pupa;
    MultiAnimationClipModifier mClipSpecialAttack;
    float burstDuration = 0.0f;                        // above 0 while the run lasts
    ContinuousMovementData specialAttackMovementData;  // its speed is the run's
    float originalRunningSpeed = 0.0f;

    void StartSpecial() override;
    // Gives the running speed back, then the common end.
    void EndSpecial() override;
    bool CanJump() override { return burstDuration <= 0.0f && PlayerAction::CanJump(); }
    bool CanJumpAttack() override { return burstDuration <= 0.0f && PlayerAction::CanJumpAttack(); }
    bool CanDash() override { return burstDuration <= 0.0f && PlayerAction::CanDash(); }
    bool CanAttack() override { return burstDuration <= 0.0f && PlayerAction::CanAttack(); }
    bool CanCharge() override { return burstDuration <= 0.0f && PlayerAction::CanCharge(); }
    // A pupa at the bee's feet, under the play area in use when there is one.
    void LayPupa();
};

class JesterbeeAnimationController : public PlayerAnimationController {
public:
    engine::Ref<engine::GameObject> grenadeExplosion;
    engine::Ref<engine::GameObject> chargeReadyEffect;

    JesterbeeAction* jesterbeeAction() const;

    void ChargeReady();
    void EnableChargeReadyEffect();
    void DisableChargeReadyEffect();
    void LayPupa();
    void CreateExplosion(float height);

    KLONDERS_METHODS(JesterbeeAnimationController, AnimationController,
                     {"ChargeReady", &JesterbeeAnimationController::ChargeReady},
                     {"EnableChargeReadyEffect", &JesterbeeAnimationController::EnableChargeReadyEffect},
                     {"DisableChargeReadyEffect", &JesterbeeAnimationController::DisableChargeReadyEffect},
                     {"LayPupa", &JesterbeeAnimationController::LayPupa},
                     {"CreateExplosion", &JesterbeeAnimationController::CreateExplosion})
};
