/*
 * Spends energy through Vital::Consume, with no extra rule of its own.
 */
#include "combat/PlayerEnergyVital.h"

void PlayerEnergyVital::Consume(int count) { Vital::Consume(count); }
