/*
 * Spends stamina and refills it through a coroutine that Update starts and stops. A spend sets
 * restTimer; Update halts the refill while the timer runs down and starts a new one in the frame
 * it reaches zero.
 */
#include "combat/vitals/PlayerStaminaVital.h"

#include "combat/fighter/PetBonuses.h"
#include "core/events/ProgressEvents.h"
#include "engine/core/Time.h"

// The routine handle is left out, as it belongs to the original; the copy's own Update starts one.
PlayerStaminaVital::PlayerStaminaVital(const PlayerStaminaVital& other)
    : Vital(other),
      restTimer(other.restTimer),
      regenInterval(other.regenInterval),
      regenAmount(other.regenAmount) {}

void PlayerStaminaVital::Consume(int count) {
    restTimer = kRestAfterSpend;
    const float before = current;
    Vital::Consume(count);
    // The quest counts what was spent, not what was asked for.
    const int taken = static_cast<int>(before - current);
    if (taken > 0) ProgressEvents::ReportQuest(QuestEvent::CONSUME_STAMINA, taken, false);
}

float PlayerStaminaVital::GetPetStaminaRegenUp() const {
    // With 20 percent from pets and a regenAmount of 10 this adds 2 per tick.
    return PetBonuses::Total(Cats::ComputationStat::STAMINA_REGEN_UP) / 100.0f *
           static_cast<float>(regenAmount);
}

void PlayerStaminaVital::StartRegen() {
    if (regenRoutine) return;
    regenRoutine = StartRoutine(Regen());
}

void PlayerStaminaVital::StopRegen() {
    if (regenRoutine) StopRoutine(regenRoutine);
    regenRoutine = engine::RoutineHandle();
}

void PlayerStaminaVital::Update() {
    if (restTimer > 0) {
        StopRegen();
        restTimer -= engine::Time::deltaTime();
    }
    if (restTimer <= 0) StartRegen();
}

engine::Routine PlayerStaminaVital::Regen() {
    while (current < static_cast<float>(total)) {
        // The first refill comes without a wait; the interval follows it.
        Add(static_cast<float>(regenAmount) + GetPetStaminaRegenUp());
        co_await engine::WaitForSeconds(regenInterval);
    }
}
