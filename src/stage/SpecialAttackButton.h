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

// The battle screen's burst button: its fill shows the current klonder's burst energy and its
// glow that the energy is full. Pressing it with full energy spends the energy, freezes the
// klonder and every enemy under the burst flash, and then starts the klonder's burst attack.
//
// A press while the klonder attacks is refused and costs nothing. After the flash the klonder
// gets its control back only when it had it at the press, the stage is still on and it is not
// held by a grab; a burst attack the klonder then cannot start gives the energy back and leaves
// the klonder out of burst mode. While a boss makes its entrance the button takes no press, and
// an entrance that begins under the flash keeps the fighters frozen until it ends.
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
