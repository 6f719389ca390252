#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/DataFolder.h"
#include "platform/DateTime.h"

namespace platform {

using AnalyticsValue = std::variant<std::string, std::int64_t, double, bool>;
// Parameters in the order the caller gave them.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string sink;  // "engine", "backend" or "social"
    std::string kind;  // "custom", "level_start", "level_complete", "level_fail", "event", "app_event"
    std::string name;
    std::optional<double> value;  // the social SDK's value to sum
    AnalyticsParams params;
    DateTime time;

    const AnalyticsValue* Param(const std::string& key) const;
    bool HasParam(const std::string& key) const { return Param(key) != nullptr; }
    // The parameter as text ("" when absent): numbers in decimal, booleans as true/false.
    std::string ParamText(const std::string& key) const;
};

// Where the three analytics sinks put their events: kept in memory for tests and, when a data
// folder is given, appended to one JSON-lines file in it.
class AnalyticsRecorder {
public:
    static constexpr std::size_t kMemoryCap = 10000;  // oldest events dropped beyond this
    static constexpr const char* kFileName = "analytics.jsonl";

    AnalyticsRecorder() = default;
    explicit AnalyticsRecorder(DataFolder folder) : folder_(std::move(folder)) {}

    void Record(AnalyticsEvent event);
    std::vector<AnalyticsEvent> Events() const;
    std::vector<AnalyticsEvent> Events(const std::string& sink) const;
    int Count(const std::string& sink, const std::string& name) const;
    void Clear();

    static std::string ToJsonLine(const AnalyticsEvent& event);

private:
    mutable std::mutex mutex_;
    std::vector<AnalyticsEvent> events_;
    std::optional<DataFolder> folder_;
};

}  // namespace platform
