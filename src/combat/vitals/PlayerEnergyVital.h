#pragma once
#include "combat/vitals/Vital.h"

// A klonder's burst energy: filled by finished combos, spent by the burst special and swaps.
class PlayerEnergyVital : public Vital {
public:
    // Reports the amount actually taken (never more than the meter held) as CONSUME_STAMINA,
    // then consumes.
    void Consume(int count) override;
};
