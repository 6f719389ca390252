#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AnalyticsRecorder.h"
#include "platform/KeyValueStore.h"
#include "platform/MainThreadQueue.h"

namespace platform {

// The social-network SDK: initialisation, login, app events. Answers arrive on a later Pump.
class Social {
public:
    struct LoginResult {
        bool ok = false;
        bool cancelled = false;
        std::string error;
    };
    using InitCallback = std::function<void()>;
    using LoginCallback = std::function<void(const LoginResult&)>;
    using AnonymousCallback = std::function<void(bool ok, const std::string& playerId)>;

    // The anonymous player id lives in the preference store under this key.
    static constexpr const char* kAnonymousIdKey = "SOCIAL_ANONYMOUS_ID";

    explicit Social(std::shared_ptr<AnalyticsRecorder> recorder) : recorder_(std::move(recorder)) {}
    virtual ~Social() = default;

    bool IsInitialized() const { return initialized_; }
    // Completes on a later Pump (or never, when the SDK does not answer); `done` runs then.
    // Initialising again after success answers at once on the next Pump.
    void Init(InitCallback done = {});
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, LoginCallback done);
    // The same id on every call for as long as the store keeps it; the id is never logged.
    void LogInAnonymously(KeyValueStore& store, AnonymousCallback done);
    // Skipped with a warning while the SDK is not initialised.
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                     const AnalyticsParams& params = {});

    void Pump(double dt) { queue_.Pump(dt); }

protected:
    struct InitPlan {
        double delaySeconds = 0.0;
        bool never = false;
    };
    virtual InitPlan PlanInit() = 0;
    virtual LoginResult PlanLogin(const std::vector<std::string>& permissions) = 0;

private:
    std::shared_ptr<AnalyticsRecorder> recorder_;
    bool initialized_ = false;
    MainThreadQueue queue_;
};

}  // namespace platform
