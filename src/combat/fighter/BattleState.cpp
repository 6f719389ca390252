/*
 * Keeps the battle-wide state in one State object that a registered callback can reset as a whole.
 * The section lookup is stored apart, so a reset leaves it in place.
 */
#include "combat/fighter/BattleState.h"

#include "engine/core/StaticState.h"

namespace {

struct State {
    bool paused = false;
    bool burstUnlocked = true;
    BattleState::RunningStage* stage = nullptr;
};

// Created on first use, so it does not depend on the initialisation order of globals.
State& Current() {
    static State state;
    return state;
}

BattleState::SectionLookup& Lookup() {
    static BattleState::SectionLookup lookup;
    return lookup;
}

const bool kResetRegistered = engine::StaticState::Register("BattleState", [] { Current() = State{}; });

}  // namespace

bool& BattleState::Paused() {
    (void)kResetRegistered;
    return Current().paused;
}

bool& BattleState::BurstUnlocked() {
    (void)kResetRegistered;
    return Current().burstUnlocked;
}

BattleState::RunningStage* BattleState::CurrentStage() {
    return Current().stage;
}

void BattleState::SetStage(RunningStage* stage) {
    Current().stage = stage;
}

void BattleState::ClearStage(const RunningStage* stage) {
    // A stage that ends after its successor was set must not clear the successor.
    if (Current().stage == stage) Current().stage = nullptr;
}

engine::Transform* BattleState::ActiveSection() {
    return Lookup() ? Lookup()() : nullptr;
}

void BattleState::SetSectionLookup(SectionLookup lookup) {
    Lookup() = std::move(lookup);
}
