#pragma once
#include <string>
#include <vector>

#include "tutorial/VariableManager.h"

namespace Tutorial {

// The order comparisons and the sum of story variables (ValuesEqual is their ==); only the two
// values take part, never the names.
// == and != compare the values trimmed and lower-cased; the order operators parse both as 32-bit
// integers (a value that does not parse counts as 0).
bool VariableLess(const Variable& a, const Variable& b);
bool VariableLessOrEqual(const Variable& a, const Variable& b);

// One test of a story variable: the condition's own value stands on the left, so LESS with value
// 2 holds once the stored value is 3 or more.
struct Condition {
    enum class ConditionType {
        EQUAL = 0,
        NOT_EQUAL = 1,
        LESS = 2,
        GREATER = 3,
        LESS_OR_EQUAL = 4,
        GREATER_OR_EQUAL = 5
    };

    Variable variable;  // the name to read and the value to compare with
    ConditionType conditionType = ConditionType::EQUAL;

    // Against the manager's current value. EQUAL and NOT_EQUAL on a variable no manager holds
    // count as unsatisfied: there is nothing to compare.
    bool IsSatisfied() const;
    bool IsEqual(const Variable& compared) const { return ValuesEqual(variable, compared); }
    bool IsNotEqual(const Variable& compared) const { return !ValuesEqual(variable, compared); }
    bool IsLess(const Variable& compared) const { return VariableLess(variable, compared); }
    bool IsGreater(const Variable& compared) const { return VariableLess(compared, variable); }
    bool IsLessOrEqual(const Variable& compared) const { return VariableLessOrEqual(variable, compared); }
    bool IsGreaterOrEqual(const Variable& compared) const { return VariableLessOrEqual(compared, variable); }
    // The same orientation on two plain numbers (the difficulty conditions share it).
    static bool Compare(ConditionType type, int left, int right);
};

}  // namespace Tutorial

// A reusable gate: customIndex -1 the variable conditions (all must hold), 0 the energy switch,
// any other value always true.
class ConditionState {
public:
    virtual ~ConditionState() = default;

    int customIndex = -1;
    std::vector<Tutorial::Condition> conditions;
    bool energyOn = true;

    virtual bool IsConditionSatisfied() const;
    bool CheckConditions() const;
    bool CheckCustomIndex() const;
    bool IsEnergyCondition() const;
};

// Holds when every difficulty condition holds against the chosen stage's difficulty (EASY
// without a game manager); the base fields are not read.
class DifficultyConditionState : public ConditionState {
public:
    struct DifficultyCondition {
        int difficulty = 0;  // StageInfo::Difficulty
        Tutorial::Condition::ConditionType conditionType = Tutorial::Condition::ConditionType::EQUAL;
        bool IsSatisfied() const;
    };
    std::vector<DifficultyCondition> difficultyConditions;

    bool IsConditionSatisfied() const override;
};

// Holds when `open` matches whether the hub shows a chapter menu; outside the hub no menu shows.
class ChapterMenuOpenState : public ConditionState {
public:
    bool open = false;
    bool IsConditionSatisfied() const override;
};
