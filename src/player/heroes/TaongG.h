#pragma once
#include <vector>

#include "combat/animation/MultiAnimationClipModifier.h"
#include "engine/core/Ref.h"
#include "player/PlayerAction.h"
#include "player/PlayerAnimationController.h"

namespace engine {
class GameObject;
}

class TaongGBurstController;
class TaongGLongArm;

// The mud giant: its burst sends its fists out at burstTimes; its charge attack throws the long
// arm, which ends the charge when it is back. A hit takes the arm back and every fist still due.
class TaongGAction : public PlayerAction {
public:
    MultiAnimationClipModifier specialAttackAnimation;
    float longArmSpeed = 15.0f;
    engine::Ref<TaongGLongArm> longArm;
    engine::Ref<TaongGBurstController> burstController;
    std::vector<float> burstTimes;  // seconds after the special starts

    // The attack timer covers every clip; the special ends after the first two, the fists come on.
    void StartSpecial() override;
    void OnBeingHit(engine::Transform* source, const OnHitEffect* onHitEffect) override;
    void ShowBurstArms();
    // Along the facing.
    void ExpandLongArm();
    // The arm is back: the charge is over.
    void EndLongArm();

    void Awake() override;

    KLONDERS_METHODS(TaongGAction, PlayerAction, {"ShowBurstArms", &TaongGAction::ShowBurstArms})
};

class TaongGAnimationController : public PlayerAnimationController {
public:
    engine::Ref<engine::GameObject> uppercut1;
    engine::Ref<engine::GameObject> uppercut2;

    TaongGAction* taongGAction() const;

    void ChargeReady();
    void ExpandLongArm();
    void ShowBurstArms();
    void EnableUppercut1();
    void EnableUppercut2();

    KLONDERS_METHODS(TaongGAnimationController, AnimationController,
                     {"ChargeReady", &TaongGAnimationController::ChargeReady},
                     {"ExpandLongArm", &TaongGAnimationController::ExpandLongArm},
                     {"ShowBurstArms", &TaongGAnimationController::ShowBurstArms},
                     {"EnableUppercut1", &TaongGAnimationController::EnableUppercut1},
                     {"EnableUppercut2", &TaongGAnimationController::EnableUppercut2})
};
