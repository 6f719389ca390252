#pragma once
#include <atomic>

#include "platform/Backend.h"

namespace platform {

// Test double: the check is scripted.
class FakeBackend : public Backend {
public:
    enum class Script {
        Available,             // the check answers Available
        UnavailableThenFixed,  // the check answers `failure`, the fix then Available
        UnavailableNotFixed,   // both answer `failure`
        Never,                 // the check never answers
    };
    using Backend::Backend;

    void SetScript(Script script, DependencyStatus failure = DependencyStatus::UnavailableMissing,
                   std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
        script_ = script;
        failure_ = failure;
        delay_ = delay;
    }
    int Checks() const { return checks_; }
    int Fixes() const { return fixes_; }

protected:
    Outcome PlanCheck() override;
    Outcome PlanFix() override;

private:
    std::atomic<Script> script_{Script::Available};
    std::atomic<DependencyStatus> failure_{DependencyStatus::UnavailableMissing};
    std::chrono::milliseconds delay_{0};
    std::atomic<int> checks_{0}, fixes_{0};
};

}  // namespace platform
