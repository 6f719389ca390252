#pragma once
#include "combat/fighter/Character.h"
#include "engine/core/Ref.h"
#include "player/UnlockablePlayerMoves.h"

class CharacterSelectData;
class OnHitEffect;
class PlayerAction;
class PlayerController;
class PlayerMovement;
class Vital;

// One of the player's klonders as a fighter: pets raise its HP and attack speed, airborne hits
// need a hit that reaches the air, its blocks cost energy, and its moves are gated by the moves
// it has unlocked and paid for in stamina.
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

    // The first Player in the scene; none without one.
    static Player* instance();

    PlayerAction* playerAction() const;
    PlayerMovement* playerMovement() const;
    // The touch controller on the same object; none without one.
    PlayerController* GetController() const;
    // The controller exists and has control.
    bool HasControl() const override;

    // HP at the level plus the pets' HP_UP; HP and stamina full.
    void SetHP() override;
    // False for a hit that does not reach the air while airborne; else the base rule.
    bool CanBeHit(bool hitsAirborne) override;
    // Only while blocking with energy for blockCost, which is then paid.
    bool TryBlockHit() override;
    // computedAspd = clamp(1 + pets' ATTACK_SPEED / 100 + testAspdBonus, 0.5, 2.5).
    void ComputeAttackSpeed() override;

    // --- Move payment, in slot order ----------------------------------------------------------
    // A move that is not unlocked is refused silently; one that costs more stamina than is left
    // is refused with the not-enough-stamina marker; otherwise the stamina is paid.
    virtual bool TryDodgeRoll();          // DODGE_ROLL; dodgeRollCost less the pets' reduction
    virtual bool TryDashAttack();         // DASH_ATTACK; dashAttackCost
    virtual bool TryJumpAttack();         // JUMP_ATTACK; the jump skill's cost less the reduction
    virtual bool TryStartChargeAttack();  // CHARGE_ATTACK; nothing is paid
    virtual bool TryChargeAttack();  // the action's CanCharge; the charge skill's cost less the reduction
    virtual bool TrySpecialAttack() { return true; }  // the burst button pays

    // The pets' DODGE_COST_DOWN, JUMP_COST_DOWN and CHARGE_COST_DOWN as fractions.
    float GetPetDodgeCostReduction() const;
    float GetPetJumpCostReduction() const;
    float GetPetChargeCostReduction() const;
    // cost - int(reduction x cost): a 15 % reduction of 10 removes 1.
    static int ReducedCost(int cost, float reduction);

    // The controller's hasControl; nothing without a controller.
    void EnableController() override;
    void DisableController() override;
    bool IsKlonder() const override { return true; }
    Vital* GetEnergyVital() const override;

private:
    bool IsUnlocked(UnlockablePlayerMovesName moveName) const;
    bool PayStamina(int cost);
};
