/*
 * Holds the pets' sums in one static list that its writer fills through the reference from Sums
 * and that Total searches.
 */
#include "combat/fighter/PetBonuses.h"

#include "engine/core/StaticState.h"

namespace {
const bool kResetRegistered = engine::StaticState::Register("PetBonuses", [] { PetBonuses::Sums().clear(); });
}  // namespace

std::vector<Cats::CatStatValue>& PetBonuses::Sums() {
    (void)kResetRegistered;
    static std::vector<Cats::CatStatValue> sums;
    return sums;
}

float PetBonuses::Total(Cats::ComputationStat stat) {
    // The first match is returned, which relies on each stat having at most one entry.
    for (const auto& entry : Sums())
        if (entry.stat == stat) return entry.value;
    return 0.0f;
}
