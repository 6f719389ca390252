#include "shell/HeadlessBackend.h"

namespace app {

platform::Backend::Outcome HeadlessBackend::PlanCheck() {
    ++requests_;
    return {DependencyStatus::Available, std::chrono::milliseconds(0), false};
}

platform::Backend::Outcome HeadlessBackend::PlanFix() {
    ++requests_;
    return {DependencyStatus::Available, std::chrono::milliseconds(0), false};
}

}  // namespace app
