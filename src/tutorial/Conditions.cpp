/*
 * Decides whether conditions hold against story variables, the stage's difficulty, the energy
 * switch or the hub's chapter menu. Comparisons keep the condition's own value on the left and the
 * current one on the right. Lists need every entry to hold, so an empty list is satisfied.
 */
#include "tutorial/Conditions.h"

#include "core/settings/GlobalSettings.h"
#include "engine/core/GameObject.h"
#include "flow/GameManager.h"
#include "hub/ChapterButtonsMenu.h"
#include "hub/StageScreenMenu.h"

namespace Tutorial {

bool VariableLess(const Variable& a, const Variable& b) {
    return VariableInt(a.value) < VariableInt(b.value);
}

bool VariableLessOrEqual(const Variable& a, const Variable& b) {
    return VariableInt(a.value) <= VariableInt(b.value);
}

bool Condition::Compare(ConditionType type, int left, int right) {
    switch (type) {
        case ConditionType::EQUAL:
            return left == right;
        case ConditionType::NOT_EQUAL:
            return left != right;
        case ConditionType::LESS:
            return left < right;
        case ConditionType::GREATER:
            return left > right;
        case ConditionType::LESS_OR_EQUAL:
            return left <= right;
        case ConditionType::GREATER_OR_EQUAL:
            return left >= right;
    }
    return false;
}

bool Condition::IsSatisfied() const {
    // Because of this check NOT_EQUAL is not simply the opposite of EQUAL: for a variable that is
    // not held, both are false. The order tests below skip it and compare with whatever
    // GetVariable returns.
    const bool held = VariableManager::GetVariableIndex(variable.name) >= 0;
    const Variable current = VariableManager::GetVariable(variable.name);
    switch (conditionType) {
        case ConditionType::EQUAL:
            return held && IsEqual(current);
        case ConditionType::NOT_EQUAL:
            return held && IsNotEqual(current);
        case ConditionType::LESS:
            return IsLess(current);
        case ConditionType::GREATER:
            return IsGreater(current);
        case ConditionType::LESS_OR_EQUAL:
            return IsLessOrEqual(current);
        case ConditionType::GREATER_OR_EQUAL:
            return IsGreaterOrEqual(current);
    }
    return false;
}

}  // namespace Tutorial

bool ConditionState::IsConditionSatisfied() const {
    if (customIndex == -1) return CheckConditions();
    return CheckCustomIndex();
}

bool ConditionState::CheckConditions() const {
    for (const Tutorial::Condition& c : conditions)
        if (!c.IsSatisfied()) return false;
    return true;
}

bool ConditionState::CheckCustomIndex() const {
    // Reached with -1 only by a direct call, which then returns true like any other nonzero index.
    return customIndex != 0 || IsEnergyCondition();
}

bool ConditionState::IsEnergyCondition() const {
    return GlobalSettings::energyOn() == energyOn;
}

bool DifficultyConditionState::DifficultyCondition::IsSatisfied() const {
    const int current = GameManager::instance ? GameManager::instance->stageDifficulty : 0;
    // The condition's difficulty goes in first: difficulty 1 with LESS holds when the current one
    // is 2.
    return Tutorial::Condition::Compare(conditionType, difficulty, current);
}

bool DifficultyConditionState::IsConditionSatisfied() const {
    for (const DifficultyCondition& c : difficultyConditions)
        if (!c.IsSatisfied()) return false;
    return true;
}

bool ChapterMenuOpenState::IsConditionSatisfied() const {
    const StageScreenMenu* screen = StageScreenMenu::instance.get();
    // Being active in the hierarchy also requires active parents, so a menu under a hidden screen
    // counts as closed.
    const bool shown = screen && screen->activeChapterMenu && screen->activeChapterMenu->gameObject() &&
                       screen->activeChapterMenu->gameObject()->activeInHierarchy();
    return open == shown;
}
