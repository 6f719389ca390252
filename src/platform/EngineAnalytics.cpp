/*
 * Turns each analytics call into one recorded event. The public methods differ only in the kind
 * they pass to Send, which looks at the forced result, then the name, and then records.
 */
#include "platform/EngineAnalytics.h"

namespace platform {

const char* EngineAnalytics::ResultName(Result result) {
    switch (result) {
        case Result::Ok:
            return "Ok";
        case Result::NotInitialized:
            return "NotInitialized";
        case Result::InvalidData:
            return "InvalidData";
    }
    return "Unknown";
}

EngineAnalytics::Result EngineAnalytics::Send(const char* kind, const std::string& name,
                                              const AnalyticsParams& params) {
    // A forced result comes before validation: with NotInitialized set, an empty name still
    // answers NotInitialized.
    if (forced_ != Result::Ok) return forced_;
    if (name.empty()) return Result::InvalidData;
    // Without a recorder the event is dropped and the caller still gets Ok.
    if (recorder_) recorder_->Record(AnalyticsEvent{"engine", kind, name, std::nullopt, params, {}});
    return Result::Ok;
}

EngineAnalytics::Result EngineAnalytics::CustomEvent(const std::string& name, const AnalyticsParams& params) {
    return Send("custom", name, params);
}
EngineAnalytics::Result EngineAnalytics::LevelStart(const std::string& name, const AnalyticsParams& params) {
    return Send("level_start", name, params);
}
EngineAnalytics::Result EngineAnalytics::LevelComplete(const std::string& name,
                                                       const AnalyticsParams& params) {
    return Send("level_complete", name, params);
}
EngineAnalytics::Result EngineAnalytics::LevelFail(const std::string& name, const AnalyticsParams& params) {
    return Send("level_fail", name, params);
}

}  // namespace platform
