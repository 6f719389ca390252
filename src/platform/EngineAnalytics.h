#pragma once
#include <memory>
#include <string>

#include "platform/AnalyticsRecorder.h"

namespace platform {

// The engine's analytics service: custom events and the standard level start, complete and
// fail events. Both the desktop and the tests record through an AnalyticsRecorder; tests can
// make it answer another result code.
class EngineAnalytics {
public:
    enum class Result { Ok, NotInitialized, InvalidData };

    explicit EngineAnalytics(std::shared_ptr<AnalyticsRecorder> recorder) : recorder_(std::move(recorder)) {}

    Result CustomEvent(const std::string& name, const AnalyticsParams& params = {});
    Result LevelStart(const std::string& levelName, const AnalyticsParams& params = {});
    Result LevelComplete(const std::string& levelName, const AnalyticsParams& params = {});
    Result LevelFail(const std::string& levelName, const AnalyticsParams& params = {});

    // Tests: every later call answers `result` (and records nothing unless it is Ok).
    void SetResult(Result result) { forced_ = result; }
    static const char* ResultName(Result result);

private:
    Result Send(const char* kind, const std::string& name, const AnalyticsParams& params);
    std::shared_ptr<AnalyticsRecorder> recorder_;
    Result forced_ = Result::Ok;
};

}  // namespace platform
