#pragma once
#include "combat/vitals/Vital.h"
#include "engine/core/Routine.h"

// A klonder's stamina: spent by moves, refilled in ticks once the klonder has rested 0.1 s.
class PlayerStaminaVital : public Vital {
public:
    PlayerStaminaVital() = default;
    PlayerStaminaVital(const PlayerStaminaVital& other);

    static constexpr float kRestAfterSpend = 0.1f;

    float restTimer = 0;                 // seconds left before regeneration may start
    float regenInterval = 1;             // seconds between refills
    int regenAmount = 10;                // base refill per tick
    engine::RoutineHandle regenRoutine;  // the running (or last, ended) refill routine

    // Restarts the rest, consumes, and reports the amount actually taken as CONSUME_STAMINA.
    void Consume(int count) override;

    // The pets' STAMINA_REGEN_UP share of regenAmount.
    float GetPetStaminaRegenUp() const;
    // Starts the refill routine unless one is held (an ended one counts until the next spend).
    void StartRegen();
    void StopRegen();

    void Update() override;

private:
    engine::Routine Regen();
};
