#pragma once
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Log lines go to stderr (unless muted) and to a recording sink that tests read.
// Thread-safe: the backend's worker thread may log.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);
    // A warning the first time key is given in this process; later calls with that key say
    // nothing. Callers prefix their keys ("sprite|" + id) so that theirs stay apart.
    static void WarningOnce(std::string_view key, std::string_view message);

    // Recorded entries (kept in memory, capped so a long run does not grow without end).
    static std::vector<LogEntry> Entries();
    static void ClearEntries();
    static bool Contains(std::string_view fragment);
    static bool Contains(LogLevel level, std::string_view fragment);
    static int Count(LogLevel level);

    static void SetEchoToStderr(bool echo);
    static void SetMinimumEchoLevel(LogLevel level);

    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
