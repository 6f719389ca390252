/*
 * Keeps three sets of settings as text: the game's defaults, the values last fetched and the
 * values in force. A fetch result waits in fetched_ and changes no answer until Activate moves it
 * into active_. GetValue looks in active_ before defaults_, and the getters of RemoteValue convert
 * the text on each read. Callbacks and fetch results go through queue_, so they arrive only while
 * Pump is being called.
 */
#include "platform/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/util/Log.h"
#include "platform/TextFormat.h"

namespace platform {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

std::int64_t RemoteValue::AsLong() const {
    auto t = Trim(text);
    // from_chars takes a minus sign but no plus, so "+5" would read as 0 without this.
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    std::int64_t v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole trimmed text must be one integer that fits: "12abc", "3.5" and a value past 64
    // bits all give 0. Empty text, which GetValue returns for an unknown key, does so without a
    // warning.
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        if (!text.empty())
            engine::Log::Warning("RemoteConfig: \"" + text + "\" is not an integer; reading 0");
        return 0;
    }
    return v;
}

double RemoteValue::AsDouble() const {
    auto t = Trim(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0.0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
        if (!text.empty()) engine::Log::Warning("RemoteConfig: \"" + text + "\" is not a number; reading 0");
        return 0.0;
    }
    return v;
}

bool RemoteValue::AsBool() const {
    std::string t(Trim(text));
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Other text is false with no warning, so "2" reads as false here although AsLong gives 2.
    return t == "true" || t == "1" || t == "yes" || t == "on" || t == "t" || t == "y";
}

void RemoteConfig::SetDefaults(const std::map<std::string, Default>& defaults) {
    // The new set replaces the old one whole; active values stay and still win over it.
    defaults_.clear();
    for (auto& [key, value] : defaults) {
        std::string text;
        if (auto* i = std::get_if<std::int64_t>(&value))
            text = std::to_string(*i);
        else if (auto* d = std::get_if<double>(&value))
            text = FormatValue(*d);
        else if (auto* b = std::get_if<bool>(&value))
            text = *b ? "true" : "false";
        else
            text = std::get<std::string>(value);
        defaults_[key] = text;
    }
}

void RemoteConfig::FetchAsync(TimeSpan cacheAge, FetchCallback done) {
    DateTime now = Clock::Now();
    // The age counts from the last success, as failures leave lastSuccess_ alone. With a cacheAge
    // of 12 hours, a success 3 hours ago is reused and one exactly 12 hours old is not. The status
    // is left unchanged.
    if (lastSuccess_ && cacheAge.ticks > 0 && now - *lastSuccess_ < cacheAge) {
        queue_.Post([done = std::move(done)] {
            if (done) done(true);
        });
        return;
    }
    status_ = FetchStatus::Pending;
    if (online_ && !online_()) {
        queue_.Post(
            [this, done = std::move(done)] {
                status_ = FetchStatus::Failure;
                engine::Log::Warning("RemoteConfig: fetch failed: no internet connection");
                if (done) done(false);
            },
            0.5);
        return;
    }
    Outcome outcome = DoFetch();
    // The status stays Pending and `done` is dropped without being called.
    if (outcome.never) return;
    queue_.Post(
        [this, outcome = std::move(outcome), done = std::move(done)] {
            if (outcome.ok) {
                // Replaces a fetched set that was not yet activated; the two are not merged.
                fetched_ = outcome.values;
                lastSuccess_ = Clock::Now();
                status_ = FetchStatus::Success;
            } else {
                status_ = FetchStatus::Failure;
                engine::Log::Warning("RemoteConfig: fetch failed: " + outcome.error);
            }
            if (done) done(outcome.ok);
        },
        outcome.delaySeconds);
}

bool RemoteConfig::Activate() {
    if (!fetched_) return false;
    // The whole active set is replaced, so a key the new fetch lacks falls back to its default.
    // The reset after it makes a second Activate return false until another fetch succeeds.
    active_ = std::move(*fetched_);
    fetched_.reset();
    return true;
}

RemoteValue RemoteConfig::GetValue(const std::string& key) const {
    if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValue::Source::Remote};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, RemoteValue::Source::Default};
    return {};
}

std::vector<std::string> RemoteConfig::Keys() const {
    std::vector<std::string> keys;
    for (auto& [k, v] : defaults_) keys.push_back(k);
    // Keys with a default are in the list already; skipping them keeps each key single.
    for (auto& [k, v] : active_)
        if (!defaults_.count(k)) keys.push_back(k);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace platform
