/*
 * Gates and runs tutorial steps: TryAll goes through TryActivate, which tests the conditions
 * first, while RunAll calls Activate directly.
 */
#include "tutorial/TutorialEvent.h"

#include "engine/core/GameObject.h"
#include "engine/util/Log.h"

namespace Tutorial {

bool Event::CheckConditions() const {
    for (const Condition& c : conditions)
        if (!c.IsSatisfied()) return false;
    for (const DifficultyConditionState::DifficultyCondition& c : difficultyConditions)
        if (!c.IsSatisfied()) return false;
    for (const auto& state : conditionStates)
        if (state && !state->IsConditionSatisfied()) return false;
    return true;
}

void Event::TryActivate() {
    if (CheckConditions()) Activate();
}

void Event::Activate() {
    engine::Log::Info("Event :" + gameObject()->name() + " -\t activated!");
}

void TryAll(const Steps& steps) {
    const Steps copy = steps;
    // Conditions are tested just before each step runs, so an earlier step in the list can open or
    // close the gate of a later one.
    for (const engine::Ref<Event>& step : copy)
        if (step) step->TryActivate();
}

void RunAll(const Steps& steps) {
    const Steps copy = steps;
    for (const engine::Ref<Event>& step : copy)
        if (step) step->Activate();
}

}  // namespace Tutorial
