/*
 * Turns pet totals and stored costs into the numbers a klonder fights with, and settles what its
 * blocks and moves cost. Pet totals are read from CatSystem at the moment of use, so a change
 * shows at the next call. The move methods make their checks first and take stamina last, so a
 * refused move costs nothing. A true result means the stamina is already spent, except from
 * TryStartChargeAttack, which only reads the unlock.
 */
#include "player/Player.h"

#include "combat/fighter/CharacterMovement.h"
#include "combat/vitals/Vital.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/SkillData.h"
#include "player/input/PlayerController.h"
#include "progression/CatSystem.h"
#include "stage/StaminaNotifier.h"

namespace {

float PetStat(Cats::ComputationStat stat) {
    CatSystem* pets = CatSystem::instance.get();
    return pets ? pets->GetStatsTotal(stat) : 0.0f;
}

}  // namespace

Player* Player::instance() {
    return FindObjectOfType<Player>();
}

PlayerAction* Player::playerAction() const {
    return GetComponent<PlayerAction>();
}

PlayerMovement* Player::playerMovement() const {
    return GetComponent<PlayerMovement>();
}

void Player::SetHP() {
    int hp = hpStatGrowth.GetLevelValue(level) + static_cast<int>(PetStat(Cats::ComputationStat::HP_UP));
    if (hpVital) hpVital->Init(hp, hp);
    // Feeding stamina its own total back refills it and leaves the maximum as it was.
    if (staminaVital) staminaVital->Init(staminaVital->total, staminaVital->total);
}

bool Player::CanBeHit(bool hitsAirborne) {
    if (!hitsAirborne && movement && movement->isAirborne()) return false;
    return Character::CanBeHit(hitsAirborne);
}

bool Player::TryBlockHit() {
    if (!action || !action->isBlocking || !energyVital) return false;
    // Energy equal to blockCost still pays for the block; with less, nothing is consumed.
    if (energyVital->current < static_cast<float>(blockCost)) return false;
    energyVital->Consume(blockCost);
    return true;
}

void Player::ComputeAttackSpeed() {
    petAttackSpeed = PetStat(Cats::ComputationStat::ATTACK_SPEED) / 100.0f;
    // A pet total of 20 gives 1.2 without a test bonus, and 200 gives 3.0, cut to 2.5. The lower
    // bound keeps the value above zero for PlayerAction::ChargeAttack, which divides by it.
    computedAspd =
        engine::Mathf::Clamp(1.0f + petAttackSpeed + testAspdBonus, minAttackSpeed, maxAttackSpeed);
}

PlayerController* Player::GetController() const {
    return GetComponent<PlayerController>();
}

bool Player::HasControl() const {
    const PlayerController* c = GetController();
    return c && c->hasControl;
}

void Player::EnableController() {
    if (PlayerController* c = GetController()) c->hasControl = true;
}

void Player::DisableController() {
    if (PlayerController* c = GetController()) c->hasControl = false;
}

Vital* Player::GetEnergyVital() const {
    return energyVital.get();
}

// --- Move payment -----------------------------------------------------------------------------

float Player::GetPetDodgeCostReduction() const {
    return PetStat(Cats::ComputationStat::DODGE_COST_DOWN) / 100.0f;
}

float Player::GetPetJumpCostReduction() const {
    return PetStat(Cats::ComputationStat::JUMP_COST_DOWN) / 100.0f;
}

float Player::GetPetChargeCostReduction() const {
    return PetStat(Cats::ComputationStat::CHARGE_COST_DOWN) / 100.0f;
}

int Player::ReducedCost(int cost, float reduction) {
    // The cast drops part points: 10 % off a cost of 5 is 0.5, which removes nothing.
    return cost - static_cast<int>(reduction * static_cast<float>(cost));
}

bool Player::IsUnlocked(UnlockablePlayerMovesName moveName) const {
    const PlayerAction* a = playerAction();
    return a && a->unlockableMoves.IsMoveUnlocked(moveName);
}

bool Player::PayStamina(int cost) {
    // A missing stamina vital counts as too little stamina, even for a cost of 0.
    if (staminaVital && staminaVital->current >= static_cast<float>(cost)) {
        staminaVital->Consume(cost);
        return true;
    }
    PlayerAction* a = playerAction();
    if (a && a->staminaNotifier) a->staminaNotifier->ShowNotEnoughtStamina();
    return false;
}

bool Player::TryDodgeRoll() {
    if (!IsUnlocked(UnlockablePlayerMovesName::DODGE_ROLL)) return false;
    return PayStamina(ReducedCost(dodgeRollCost, GetPetDodgeCostReduction()));
}

bool Player::TryDashAttack() {
    if (!IsUnlocked(UnlockablePlayerMovesName::DASH_ATTACK)) return false;
    return PayStamina(dashAttackCost);
}

bool Player::TryJumpAttack() {
    if (!IsUnlocked(UnlockablePlayerMovesName::JUMP_ATTACK)) return false;
    const PlayerAction* a = playerAction();
    // A jump without skill data costs 0 but still goes through PayStamina.
    const int cost = a && a->jumpAttackSkill ? a->jumpAttackSkill->GetCost().cost : 0;
    return PayStamina(ReducedCost(cost, GetPetJumpCostReduction()));
}

bool Player::TryStartChargeAttack() {
    // Payment waits for TryChargeAttack, so a charge that is broken off takes no stamina.
    return IsUnlocked(UnlockablePlayerMovesName::CHARGE_ATTACK);
}

bool Player::TryChargeAttack() {
    PlayerAction* a = playerAction();
    if (!a || !a->CanCharge()) return false;
    const int cost = a->chargeSkill ? a->chargeSkill->GetCost().cost : 0;
    return PayStamina(ReducedCost(cost, GetPetChargeCostReduction()));
}
