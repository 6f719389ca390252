/*
 * Restarts a rest timer on each spend, whatever the amount, before Vital takes the stamina.
 */
#include "combat/PlayerStaminaVital.h"

// The copied members are listed by hand, so a new setting must be added here or the copy gets its
// default.
PlayerStaminaVital::PlayerStaminaVital(const PlayerStaminaVital& other)
    : Vital(other), restTimer(other.restTimer), regenInterval(other.regenInterval), regenAmount(other.regenAmount) {}

void PlayerStaminaVital::Consume(int count) {
    restTimer = kRestAfterSpend;
    Vital::Consume(count);
}

float PlayerStaminaVital::GetPetStaminaRegenUp() const { return 0; }

void PlayerStaminaVital::StartRegen() {}

void PlayerStaminaVital::StopRegen() {}

void PlayerStaminaVital::Update() {}

engine::Routine PlayerStaminaVital::Regen() { co_return; }
