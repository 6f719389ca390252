/*
 * Answers dependency requests from a background worker and passes analytics events to the
 * recorder. A subclass plans the outcome in PlanCheck or PlanFix on the caller's thread, and
 * Answer turns that plan into a delayed task on the worker.
 */
#include "platform/Backend.h"

namespace platform {

const char* Backend::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached by a number cast to the enum that names none of its values.
    return "Unknown";
}

void Backend::Answer(const Outcome& outcome, StatusCallback done) {
    if (outcome.never || !done) return;
    // Copied out, since the outcome is a temporary that is gone when the task runs.
    DependencyStatus status = outcome.status;
    worker_.Run(
        [this, status, done = std::move(done)] {
            done(status);
            // Counted after the callback, so a reader that sees the new count knows the callback
            // has returned.
            answers_.fetch_add(1);
        },
        outcome.delay);
}

void Backend::CheckAndFixDependenciesAsync(StatusCallback done) {
    Answer(PlanCheck(), std::move(done));
}

void Backend::FixDependenciesAsync(StatusCallback done) {
    Answer(PlanFix(), std::move(done));
}

void Backend::LogEvent(const std::string& name, const AnalyticsParams& params) {
    // The time is left at its default for Record to fill in; without a recorder the event is
    // dropped.
    if (recorder_) recorder_->Record(AnalyticsEvent{"backend", "event", name, std::nullopt, params, {}});
}

}  // namespace platform
