#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/DateTime.h"
#include "platform/MainThreadQueue.h"

namespace platform {

// One remote configuration value, read as the caller needs it. Text that is not a number
// reads as 0 for the number getters.
struct RemoteValue {
    enum class Source { Static, Default, Remote };  // Static: no default and no remote value
    std::string text;
    Source source = Source::Static;

    std::int64_t AsLong() const;
    double AsDouble() const;
    bool AsBool() const;  // "true", "1", "yes", "on" (any case)
    const std::string& AsString() const { return text; }
};

// The backend's remote configuration: defaults set by the game, a fetch that completes on a
// later Pump (on the main thread), and an activation that makes the fetched values current.
// Until an activation, and for keys the fetch did not bring, values come from the defaults.
// Offline, a fetch fails; the values already active stay.
class RemoteConfig {
public:
    using Default = std::variant<std::int64_t, double, bool, std::string>;
    using FetchCallback = std::function<void(bool success)>;
    enum class FetchStatus { NoFetchYet, Pending, Success, Failure };

    virtual ~RemoteConfig() = default;

    void SetDefaults(const std::map<std::string, Default>& defaults);
    // Values fetched within `cacheAge` are reused without asking again; zero always asks.
    void FetchAsync(TimeSpan cacheAge, FetchCallback done);
    // Makes the last fetched values current; false when there was nothing new to activate.
    bool Activate();
    RemoteValue GetValue(const std::string& key) const;
    std::vector<std::string> Keys() const;
    FetchStatus LastFetchStatus() const { return status_; }

    // Reachability as the device sees it; without a check the device counts as online.
    void SetOnlineCheck(std::function<bool()> online) { online_ = std::move(online); }
    void Pump(double dt) { queue_.Pump(dt); }

protected:
    struct Outcome {
        bool ok = true;
        std::map<std::string, std::string> values;
        std::string error;
        double delaySeconds = 0.0;
        bool never = false;  // the fetch never completes
    };
    virtual Outcome DoFetch() = 0;

private:
    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::optional<std::map<std::string, std::string>> fetched_;
    std::optional<DateTime> lastSuccess_;
    FetchStatus status_ = FetchStatus::NoFetchYet;
    std::function<bool()> online_;
    MainThreadQueue queue_;
};

}  // namespace platform
