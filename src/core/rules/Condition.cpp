/*
 * Compares a caller's number, as the left operand, with the stored threshold: LESS_THAN with value
 * 5 accepts 4 but not 5.
 */
#include "core/rules/Condition.h"

bool Condition::IsSatisfied(float currentValue) const {
    switch (conditionOperator) {
        case ConditionOperator::EQUAL:
            return currentValue == value;
        case ConditionOperator::NOT_EQUAL:
            return currentValue != value;
        case ConditionOperator::GREATER_THAN:
            return currentValue > value;
        case ConditionOperator::LESS_THAN:
            return currentValue < value;
    }
    return false;
}
