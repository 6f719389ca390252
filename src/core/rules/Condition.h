#pragma once

// A threshold test set with the scene (the scroll-arrow indicator uses it).
struct Condition {
    enum class ConditionOperator : int { EQUAL = 0, NOT_EQUAL = 1, GREATER_THAN = 2, LESS_THAN = 3 };

    ConditionOperator conditionOperator = ConditionOperator::EQUAL;
    float value = 0.0f;

    // Exact float comparisons; an operator value outside the four gives false.
    bool IsSatisfied(float currentValue) const;
};
