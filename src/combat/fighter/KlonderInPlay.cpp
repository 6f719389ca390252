/*
 * Keeps one replaceable callback and asks it anew on each Get, so no Character pointer is stored
 * here that could outlive its fighter.
 */
#include "combat/fighter/KlonderInPlay.h"

#include <utility>

#include "engine/core/StaticState.h"

namespace {

KlonderInPlay::Lookup& CurrentLookup() {
    static KlonderInPlay::Lookup lookup;
    return lookup;
}

const bool kResetRegistered =
    engine::StaticState::Register("KlonderInPlay", [] { CurrentLookup() = nullptr; });

}  // namespace

Character* KlonderInPlay::Get() {
    const auto& lookup = CurrentLookup();
    // Calling an empty std::function would throw, hence the test.
    return lookup ? lookup() : nullptr;
}

void KlonderInPlay::SetLookup(Lookup lookup) {
    (void)kResetRegistered;
    CurrentLookup() = std::move(lookup);
}
