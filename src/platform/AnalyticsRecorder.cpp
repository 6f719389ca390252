/*
 * Keeps analytics events in a bounded list in memory and, when a data folder was given, also
 * writes them as JSON lines. Record is the way in; the queries return copies made under the same
 * mutex, so callers can use them while other threads go on recording.
 */
#include "platform/AnalyticsRecorder.h"

#include "platform/JsonRecord.h"
#include "platform/TextFormat.h"

namespace platform {

// A linear search that returns the first match; the pointer lasts as long as params is left
// unchanged.
const AnalyticsValue* AnalyticsEvent::Param(const std::string& key) const {
    for (auto& [k, v] : params)
        if (k == key) return &v;
    return nullptr;
}

std::string AnalyticsEvent::ParamText(const std::string& key) const {
    const AnalyticsValue* v = Param(key);
    if (!v) return {};
    if (auto* s = std::get_if<std::string>(v)) return *s;
    if (auto* i = std::get_if<std::int64_t>(v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(v)) return FormatValue(*d);
    // The other three alternatives are ruled out by now, so this get cannot throw.
    return std::get<bool>(*v) ? "true" : "false";
}

std::string AnalyticsRecorder::ToJsonLine(const AnalyticsEvent& e) {
    OrderedJson j;
    j["time"] = e.time.ToString();
    j["sink"] = e.sink;
    j["kind"] = e.kind;
    j["name"] = e.name;
    if (e.value) j["value"] = *e.value;
    OrderedJson params = OrderedJson::object();
    // visit hands over the held type, so numbers and booleans stay such in the JSON instead of
    // becoming text.
    for (auto& entry : e.params) {
        const std::string& key = entry.first;
        std::visit([&](const auto& x) { params[key] = x; }, entry.second);
    }
    j["params"] = std::move(params);
    return DumpJson(j);
}

void AnalyticsRecorder::Record(AnalyticsEvent event) {
    // Stamped before the line is built, so file and memory carry the same time.
    if (event.time.IsZero()) event.time = Clock::Now();
    std::string line = folder_ ? ToJsonLine(event) : std::string();
    // One lock covers the append and the push, which keeps both in the same order.
    std::lock_guard lock(mutex_);
    if (folder_) folder_->AppendLine(kFileName, line);
    events_.push_back(std::move(event));
    // Drops a tenth at once rather than one per event: the 10001st event removes the oldest 1000
    // and leaves 9001.
    if (events_.size() > kMemoryCap) events_.erase(events_.begin(), events_.begin() + kMemoryCap / 10);
}

std::vector<AnalyticsEvent> AnalyticsRecorder::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<AnalyticsEvent> AnalyticsRecorder::Events(const std::string& sink) const {
    std::lock_guard lock(mutex_);
    std::vector<AnalyticsEvent> out;
    for (auto& e : events_)
        if (e.sink == sink) out.push_back(e);
    return out;
}

int AnalyticsRecorder::Count(const std::string& sink, const std::string& name) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& e : events_)
        if (e.sink == sink && e.name == name) ++n;
    return n;
}

void AnalyticsRecorder::Clear() {
    // Empties the memory; lines already in the file stay.
    std::lock_guard lock(mutex_);
    events_.clear();
}

}  // namespace platform
