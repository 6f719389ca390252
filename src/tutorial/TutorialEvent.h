#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "tutorial/Conditions.h"

namespace Tutorial {

// One step of a tutorial scene: a gate and an action. Activators try steps (the gate decides);
// a few callers run them outright. Steps keep no progress: whether one may run again is up to
// the story variables its gate reads.
class Event : public engine::Component {
public:
    enum class ConditionType { VARIABLE = 0, STATE = 1 };

    ConditionType conditionType = ConditionType::VARIABLE;  // not read: every list below applies
    std::vector<Condition> conditions;
    std::vector<std::shared_ptr<const ConditionState>> conditionStates;
    std::vector<DifficultyConditionState::DifficultyCondition> difficultyConditions;

    // Every variable condition, every difficulty condition and every condition state holds
    // (empty lists hold), in that order.
    bool CheckConditions() const;
    // Activate when the gate holds.
    void TryActivate();
    // The step's action; the base only says in the developer log that it ran.
    virtual void Activate();

    KLONDERS_METHODS(Event, engine::Component, {"Activate", &Event::Activate})
};

using Steps = std::vector<engine::Ref<Event>>;
// Tries (gated) or runs (ungated) each step in order; empty entries are skipped. The list is
// copied first: a step may change it.
void TryAll(const Steps& steps);
void RunAll(const Steps& steps);

}  // namespace Tutorial
