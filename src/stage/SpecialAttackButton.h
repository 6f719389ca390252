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

// The battle screen's burst button: it glows once the klonder's meter is full, and a tap spends
// the meter, stills the fight under a short flash, then starts the klonder's burst.
//
// A player should never lose a full meter to a tap that could not work, so taps mid-swing, while
// down or airborne, or during a boss's entrance are ignored, and a burst that still cannot start
// when the flash ends gives the meter back.
class SpecialAttackButton : public engine::Component {
public:
    engine::Ref<Player> player;  // follows the klonder in play, swaps included
    float burstFlashDuration = 0.5f;
    engine::Ref<engine::GameObject> burstFullEffects;
    engine::Ref<engine::Image> fillImage;
    std::vector<engine::Ref<EnemyController>> enemyControllers;  // held still until the flash ends
    engine::Event<> onBurst;  // the tutorial waits for this; fired while the meter is still full

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClick();
    // The left-hand layout mirrors the button, so its glow must face inwards too.
    void SetFlip(bool flipped);
    // Runs when the flash ends.
    void ActivateBurst();
    void SetBurstBar(float rate);
    bool HasEnoughEnergy() const;
    // True while a burst may still go: no stage is running, or it is not won yet.
    static bool IsStageComplete();

    KLONDERS_METHODS(SpecialAttackButton, engine::Component,
                     {"ActivateBurst", &SpecialAttackButton::ActivateBurst},
                     {"OnClick", &SpecialAttackButton::OnClick})

private:
    void GetPlayer();
    void CheckEnergy();
    void StopAllActions();
    void ResumeAllActions();
    engine::Ref<Player> listened_;  // whose meter the fill is subscribed to
    engine::Ref<Player> bursting_;  // who tapped, until the flash ends
    bool hadControl_ = false;       // so the flash does not hand back controls it never took
};
