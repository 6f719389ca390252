#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AttackHitValues;
class CharacterAction;

// A mud hand raised by the giant's uppercut: it bursts out of the ground where it stands,
// strikes what its area holds once with the giant's hit properties, and crumbles.
class TaongGMudHand : public engine::Component {
public:
    engine::Ref<CharacterAction> caster;
    const AttackHitValues* hitValues = nullptr;
    std::vector<std::string> hitTags{"Player"};
    float strikeDelay = 0.3f;  // from rising to the blow
    float lifetime = 0.8f;

    void Strike();
    void Crumble();

    void Start() override;

    KLONDERS_METHODS(TaongGMudHand, engine::Component, {"Strike", &TaongGMudHand::Strike},
                     {"Crumble", &TaongGMudHand::Crumble})
};
