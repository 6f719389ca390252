/*
 * Plays a scripted dependency check and fix, counting each request; the last field of an outcome
 * marks one that never answers.
 */
#include "platform/FakeBackend.h"

namespace platform {

Backend::Outcome FakeBackend::PlanCheck() {
    ++checks_;
    switch (script_.load()) {
        case Script::Available:
            return {DependencyStatus::Available, delay_, false};
        case Script::UnavailableThenFixed:
        // Both unavailable scripts give the same answer to the check; they part only in PlanFix.
        case Script::UnavailableNotFixed:
            return {failure_.load(), delay_, false};
        case Script::Never:
            return {DependencyStatus::Available, delay_, true};
    }
    return {};
}

Backend::Outcome FakeBackend::PlanFix() {
    ++fixes_;
    switch (script_.load()) {
        case Script::UnavailableNotFixed:
            return {failure_.load(), delay_, false};
        case Script::Never:
            return {DependencyStatus::Available, delay_, true};
        default:
            return {DependencyStatus::Available, delay_, false};
    }
}

}  // namespace platform
