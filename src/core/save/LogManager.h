#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The event log in "logs.txt" under the data folder. Quest and achievement events append to it
// all the time, so it is kept under MAX_LOG_BYTES by moving it once to "logs.1.txt".
class LogManager {
public:
    static constexpr const char* LOG_FILE = "logs.txt";
    static constexpr const char* OLD_LOG_FILE = "logs.1.txt";
    static constexpr std::uint64_t MAX_LOG_BYTES = 1024 * 1024;

    // "Log:" + text to the developer log; the text, a blank and the local date and time appended.
    static void Log(const std::string& logInfo);
    // The same line, held in memory and appended with the others at most once a second (the
    // next Buffered or FlushIfDue after the second is over), when the app pauses or quits, and
    // on Flush: for reports that come many a second, such as every hit's quest event.
    static void Buffered(const std::string& logInfo);
    static void FlushIfDue();
    static void Flush();
    // Lines held, not yet written.
    static std::size_t PendingLines();
    static constexpr double FLUSH_INTERVAL_SECONDS = 1.0;
    // The whole current log ("" when missing or unreadable), then the log file is handed to the
    // open-file hook so the device can show it.
    static std::string GetLogString();

    // Shows a file to the player. Unset (the default), the device's link opener with its
    // allow-list opens it, never a shell; tools and tests may put their own here.
    using OpenFileHook = std::function<void(const std::string& fullPath)>;
    static void SetOpenFileHook(OpenFileHook hook);
};
