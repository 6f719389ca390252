#pragma once
#include "combat/fighter/Character.h"
#include "engine/core/Ref.h"

class CharacterSelectData;
class OnHitEffect;
class PlayerAction;
class PlayerMovement;
class Vital;

// One of the player's klonders as a fighter: pets raise its HP and attack speed, airborne hits
// need a hit that reaches the air, and its blocks cost energy.
class Player : public Character {
public:
    Character::CharacterName characterName = Character::CharacterName::TAVRIN;
    engine::Ref<Vital> staminaVital;
    engine::Ref<Vital> energyVital;
    CharacterSelectData* data = nullptr;  // set when the stage's fighters are created
    int blockCost = 0;
    int dodgeRollCost = 0;
    int dashAttackCost = 0;
    const OnHitEffect* onBlockEffect = nullptr;
    float petAttackSpeed = 0.0f;
    // Whether the touch controller drives this klonder. Kept here so the combat model can take
    // control away and hand it back (death, swaps, victory, revival).
    bool hasControl = true;

    // The first Player in the scene; none without one.
    static Player* instance();

    PlayerAction* playerAction() const;
    PlayerMovement* playerMovement() const;

    // HP at the level plus the pets' HP_UP; HP and stamina full.
    void SetHP() override;
    // False for a hit that does not reach the air while airborne; else the base rule.
    bool CanBeHit(bool hitsAirborne) override;
    // Only while blocking with energy for blockCost, which is then paid.
    bool TryBlockHit() override;
    // computedAspd = clamp(1 + pets' ATTACK_SPEED / 100 + testAspdBonus, 0.5, 2.5).
    void ComputeAttackSpeed() override;

    void EnableController() { hasControl = true; }
    void DisableController() { hasControl = false; }
};
