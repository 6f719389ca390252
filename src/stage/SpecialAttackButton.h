#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}
class EnemyController;
class Player;

// The burst button on the battle screen. It fills with the klonder's burst energy and glows when
// full; a press then spends it, freezes everyone under a short flash and starts the klonder's burst.
//
// Presses that could only fail later are turned away up front and cost nothing: during an attack,
// and while a boss walks in. If the klonder still can't burst after the flash (it lost control,
// died, or a boss walked in meanwhile), the energy comes back.
class SpecialAttackButton : public engine::Component {
public:
    engine::Ref<Player> player;  // the current klonder, looked up when first needed
    float burstFlashDuration = 0.5f;
    engine::Ref<engine::GameObject> burstFullEffects;
    engine::Ref<engine::Image> fillImage;
    std::vector<engine::Ref<EnemyController>> enemyControllers;  // frozen by the burst in progress
    engine::Event<> onBurst;                                     // a burst starts, before its energy is spent

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The button's click.
    void OnClick();
    // Mirrors the full-energy glow (the left-hand layout).
    void SetFlip(bool flipped);
    // After the flash: enemies and the klonder move again, and the burst attack starts.
    void ActivateBurst();
    void SetBurstBar(float rate);
    bool HasEnoughEnergy() const;
    // Whether a burst may still play: no stage is running, or the running one is not yet won.
    static bool IsStageComplete();

    KLONDERS_METHODS(SpecialAttackButton, engine::Component,
                     {"ActivateBurst", &SpecialAttackButton::ActivateBurst},
                     {"OnClick", &SpecialAttackButton::OnClick})

private:
    void GetPlayer();
    void CheckEnergy();
    void StopAllActions();
    void ResumeAllActions();
    engine::Ref<Player> listened_;  // whose energy the fill follows
    engine::Ref<Player> bursting_;  // the klonder of the burst in progress
    bool hadControl_ = false;       // ... and whether it had control at the press
};
