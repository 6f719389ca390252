/*
 * Records log entries in a bounded in-memory queue and passes them to stderr and to registered
 * sinks. One shared state object holds the queue, sinks and echo settings, and its mutex guards
 * each access. Write does the recording under that lock but calls the sinks after releasing it;
 * the query methods scan whatever the cap and ClearEntries have left.
 */
#include "engine/util/Log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace engine {
namespace {

constexpr size_t kMaxEntries = 20000;

struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> entries;
    std::map<int, Log::Sink> sinks;
    int nextSinkId = 1;
    bool echo = true;
    LogLevel minEcho = LogLevel::Info;
};

// Built on first use, so logging works even from another file's static initializers.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogEntry entry{level, std::string(message)};
    // Sinks are copied under the lock and called outside it, because the mutex is not recursive
    // and a sink may itself log or remove itself. A sink removed meanwhile by another thread can
    // still receive this entry.
    std::vector<Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The echo settings affect stderr alone; recording and sinks still get the entry.
        if (s.echo && level >= s.minEcho) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        }
        s.entries.push_back(entry);
        // Each call adds one entry, so dropping one oldest entry is enough to hold the cap.
        if (s.entries.size() > kMaxEntries) s.entries.pop_front();
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(entry);
}

void Log::WarningOnce(std::string_view key, std::string_view message) {
    static std::mutex mutex;
    // Separate from the log state, so ClearEntries does not make a key warn again.
    static std::set<std::string, std::less<>> warned;
    {
        std::lock_guard lock(mutex);
        if (!warned.emplace(key).second) return;
    }
    Warning(message);
}

std::vector<LogEntry> Log::Entries() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return {s.entries.begin(), s.entries.end()};
}

void Log::ClearEntries() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

bool Log::Contains(std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& e : s.entries)
        if (e.message.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::Contains(LogLevel level, std::string_view fragment) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto& e : s.entries)
        if (e.level == level && e.message.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::Count(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (auto& e : s.entries)
        if (e.level == level) ++n;
    return n;
}

void Log::SetEchoToStderr(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Log::SetMinimumEchoLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minEcho = level;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Ids rise from 1 and are not reused, and the map is ordered by id, so sinks run in the order
    // they were added.
    int id = s.nextSinkId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

}  // namespace engine
