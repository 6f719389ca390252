#pragma once
#include "combat/animation/MultiAnimationClipModifier.h"
#include "engine/core/Ref.h"
#include "player/PlayerAction.h"
#include "player/PlayerAnimationController.h"

namespace engine {
class GameObject;
}

class CrizyFanAccelerated;
class SummonSkill;

// The puppeteer: its burst launches fans and a twister from its clips, each a summoning skill of
// its own whose summons this hero places and launches.
class CrizyAction : public PlayerAction {
public:
    engine::Ref<SummonSkill> twisterSkill;
    engine::Ref<SummonSkill> fanSkill;
    MultiAnimationClipModifier mClipSpecialAttack;

    // Timed by every clip; the special ends after the first two.
    void StartSpecial() override;
    // The skill's summons come to this hero alone, then the skill runs (its cooldown too).
    void LaunchFan();
    void CreateTwister();
    // A summon that carries a fan starts one unit ahead along the facing and flies along it;
    // any other stays where its skill put it.
    void OnSummonTwister(engine::GameObject* summon);
    void InstantiateCrizyFan(CrizyFanAccelerated* fan);

private:
    void Launch(SummonSkill* skill);
    void PlaceAndLaunch(CrizyFanAccelerated& fan);
};

class CrizyAnimationController : public PlayerAnimationController {
public:
    engine::Ref<engine::GameObject> chargeReadyEffect;

    CrizyAction* crizyAction() const;

    void ChargeReady();
    void EnableChargeReadyEffect();
    void DisableChargeReadyEffect();
    void LaunchFan();
    void CreateTwister();

    KLONDERS_METHODS(CrizyAnimationController, AnimationController,
                     {"ChargeReady", &CrizyAnimationController::ChargeReady},
                     {"EnableChargeReadyEffect", &CrizyAnimationController::EnableChargeReadyEffect},
                     {"DisableChargeReadyEffect", &CrizyAnimationController::DisableChargeReadyEffect},
                     {"LaunchFan", &CrizyAnimationController::LaunchFan},
                     {"CreateTwister", &CrizyAnimationController::CreateTwister})
};
