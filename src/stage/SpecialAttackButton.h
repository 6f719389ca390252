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

// Burst button. A full meter lights it; a tap empties the meter, holds the fight still for a
// flash, then lets the klonder's burst go.
//
// A tap that would be wasted costs nothing: mid-swing, knocked down, in the air, or while a boss
// makes its entrance, the tap is ignored. If the burst still cannot go once the flash ends (the
// klonder fell, lost its controls, or a boss arrived meanwhile), the meter is refilled.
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
    // Left-handed layouts put the button on the other side, so its glow faces the other way.
    void SetFlip(bool flipped);
    // Scheduled by OnClick for the flash's end.
    void ActivateBurst();
    void SetBurstBar(float rate);
    bool HasEnoughEnergy() const;
    // Despite the name: true while a burst is still allowed, i.e. no stage runs or it is not won.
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
