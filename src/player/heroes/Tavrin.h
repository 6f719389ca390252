#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "player/PlayerAnimationController.h"
#include "player/heroes/RunningSwapInAction.h"

namespace engine {
class AnimationClip;
class GameObject;
}  // namespace engine

class BloodBurst;
class SecondHandSmoke;

// The main hero: its burst is the growing beam, which alone ends the special; every charge attack
// throws its smoke punch again; it swaps in running.
class TavrinAction : public RunningSwapInAction {
public:
    engine::Ref<BloodBurst> bloodBurst;
    engine::Ref<SecondHandSmoke> secondHandSmoke;
    std::vector<const engine::AnimationClip*> specialAttackClips;  // empty entries are skipped

    // The common charge attack, then the smoke punch along the facing.
    void ChargeAttack() override;
    // The attack timer covers the clips and the beam's growth; the beam ends the special. Should
    // the beam never start (a flinch or a swap cut the clip before its event), the special ends
    // when the attack timer runs out.
    void StartSpecial() override;
    void EndSpecial() override;
    void CancelChargeEffect() override;
    // The beam from the hero's spot along its facing.
    void ActivateBloodBurst();
    float GetSpecialAttackTotalDuration() const;
};

class TavrinAnimationController : public PlayerAnimationController {
public:
    engine::Ref<engine::GameObject> chargeReadyEffect;

    // None when the action is another hero's.
    TavrinAction* tavrinAction() const;

    void ActivateSpecial() override;
    void EnableChargeReadyEffect();
    void DisableChargeReadyEffect();
    void ActivateGrabAttack();
    void ActivateItemAttack();

    KLONDERS_METHODS(TavrinAnimationController, AnimationController,
                     {"EnableChargeReadyEffect", &TavrinAnimationController::EnableChargeReadyEffect},
                     {"DisableChargeReadyEffect", &TavrinAnimationController::DisableChargeReadyEffect},
                     {"ActivateGrabAttack", &TavrinAnimationController::ActivateGrabAttack},
                     {"ActivateItemAttack", &TavrinAnimationController::ActivateItemAttack})
};
