#include "player/Player.h"

#include "combat/fighter/CharacterMovement.h"
#include "combat/vitals/Vital.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "progression/CatSystem.h"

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
    if (staminaVital) staminaVital->Init(staminaVital->total, staminaVital->total);
}

bool Player::CanBeHit(bool hitsAirborne) {
    if (!hitsAirborne && movement && movement->isAirborne()) return false;
    return Character::CanBeHit(hitsAirborne);
}

bool Player::TryBlockHit() {
    if (!action || !action->isBlocking || !energyVital) return false;
    if (energyVital->current < static_cast<float>(blockCost)) return false;
    energyVital->Consume(blockCost);
    return true;
}

void Player::ComputeAttackSpeed() {
    petAttackSpeed = PetStat(Cats::ComputationStat::ATTACK_SPEED) / 100.0f;
    computedAspd =
        engine::Mathf::Clamp(1.0f + petAttackSpeed + testAspdBonus, minAttackSpeed, maxAttackSpeed);
}
