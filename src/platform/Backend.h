#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/AnalyticsRecorder.h"
#include "platform/BackgroundWorker.h"

namespace platform {

// The mobile backend SDK: its dependency check (and fix), whose result arrives on a worker
// thread, and its analytics events. Remote configuration is its own service (RemoteConfig).
class Backend {
public:
    enum class DependencyStatus {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdateRequired,
        UnavailableOther,
    };
    using StatusCallback = std::function<void(DependencyStatus)>;

    explicit Backend(std::shared_ptr<AnalyticsRecorder> recorder) : recorder_(std::move(recorder)) {}
    virtual ~Backend() = default;

    // `done` runs on a worker thread, never on the caller's; it may never run at all.
    void CheckAndFixDependenciesAsync(StatusCallback done);
    void FixDependenciesAsync(StatusCallback done);

    void LogEvent(const std::string& name, const AnalyticsParams& params = {});
    // Answers whose callback has run, counted as each one returns.
    int AnswersGiven() const { return answers_.load(); }

    static const char* StatusName(DependencyStatus status);

protected:
    struct Outcome {
        DependencyStatus status = DependencyStatus::Available;
        std::chrono::milliseconds delay{0};
        bool never = false;  // the SDK never answers
    };
    virtual Outcome PlanCheck() = 0;
    virtual Outcome PlanFix() = 0;

private:
    void Answer(const Outcome& outcome, StatusCallback done);

    std::shared_ptr<AnalyticsRecorder> recorder_;
    std::atomic<int> answers_{0};
    BackgroundWorker worker_;  // last: it joins before the counter goes
};

}  // namespace platform
