#include "core/save/LogManager.h"

#include <utility>

#include "engine/core/StaticState.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "platform/DateTime.h"
#include "platform/Platform.h"

namespace {
LogManager::OpenFileHook& Hook() {
    static LogManager::OpenFileHook hook;
    return hook;
}
}  // namespace

void LogManager::SetOpenFileHook(OpenFileHook hook) {
    Hook() = std::move(hook);
}

namespace {

// Appends `text` (one or more whole lines, without the last line break), rotating first when it
// would take the log past its limit.
void Append(const std::string& text) {
    auto& folder = platform::Platform::Folder();
    if (auto size = folder.FileSize(LogManager::LOG_FILE);
        size && *size + text.size() + 1 > LogManager::MAX_LOG_BYTES) {
        if (folder.Exists(LogManager::OLD_LOG_FILE)) folder.Delete(LogManager::OLD_LOG_FILE);
        if (!folder.Rename(LogManager::LOG_FILE, LogManager::OLD_LOG_FILE)) {
            // Never let the log grow without bound: start a fresh one.
            engine::Log::Warning("Could not rotate the event log; starting it again");
            folder.Delete(LogManager::LOG_FILE);
        }
    }
    if (!folder.AppendLine(LogManager::LOG_FILE, text))
        engine::Log::Warning("Could not append to the event log");
}

struct Pending {
    std::string text;  // whole lines joined by line breaks
    std::size_t lines = 0;
    // The stamp of the second last held: many lines a second share it.
    std::int64_t stampSecond = -1;
    std::string stamp;
    double lastWrite = -1e9;  // unscaled engine time of the last write
    platform::Device* joined = nullptr;
};
Pending& Held() {
    static Pending pending;
    return pending;
}

// Held lines belong to the run that made them; the data wipe and test resets drop them.
const bool kResetRegistered = engine::StaticState::Register("LogManager", [] { Held() = Pending{}; });

// The device's pause and quit write what is held, as the device may be killed next.
void JoinDevice() {
    (void)kResetRegistered;
    platform::Device& device = platform::Platform::Device();
    if (Held().joined == &device) return;
    Held().joined = &device;
    device.ApplicationPause.Add([](bool paused) {
        if (paused) LogManager::Flush();
    });
    device.ApplicationQuit.Add([] { LogManager::Flush(); });
}

}  // namespace

void LogManager::Buffered(const std::string& logInfo) {
    engine::Log::Info("Log:" + logInfo);
    Pending& held = Held();
    if (held.lines > 0) held.text += '\n';
    held.text += logInfo;
    held.text += ' ';
    const platform::DateTime now = platform::Clock::Now();
    const std::int64_t second = now.ticks / platform::TimeSpan::TicksPerSecond;
    if (second != held.stampSecond) {
        held.stampSecond = second;
        held.stamp = now.ToString();
    }
    held.text += held.stamp;
    ++held.lines;
    FlushIfDue();
}

void LogManager::FlushIfDue() {
    Pending& held = Held();
    if (held.lines == 0) return;
    JoinDevice();
    if (engine::Time::unscaledTimeAsDouble() - held.lastWrite >= FLUSH_INTERVAL_SECONDS) Flush();
}

void LogManager::Flush() {
    Pending& held = Held();
    held.lastWrite = engine::Time::unscaledTimeAsDouble();
    if (held.lines == 0) return;
    // Past the limit the held lines alone would make the log too big: keep the newest that fit.
    if (held.text.size() + 1 > MAX_LOG_BYTES) {
        std::size_t cut = held.text.find('\n', held.text.size() + 1 - MAX_LOG_BYTES);
        held.text = cut == std::string::npos ? std::string() : held.text.substr(cut + 1);
    }
    if (!held.text.empty()) Append(held.text);
    held.text.clear();  // keeps its capacity for the next second's lines
    held.lines = 0;
}

std::size_t LogManager::PendingLines() {
    return Held().lines;
}

void LogManager::Log(const std::string& logInfo) {
    engine::Log::Info("Log:" + logInfo);
    // Written lines keep their order.
    Flush();
    Append(logInfo + " " + platform::Clock::Now().ToString());
}

std::string LogManager::GetLogString() {
    Flush();
    auto& folder = platform::Platform::Folder();
    std::string text;
    if (folder.Exists(LOG_FILE)) {
        if (auto read = folder.ReadAllText(LOG_FILE))
            text = std::move(*read);
        else
            engine::Log::Error(std::string("Error while opening logs. ") + "the file could not be read");
    }
    std::string path = folder.FullPath(LOG_FILE);
    if (Hook())
        Hook()(path);
    else
        platform::Platform::Device().OpenURL(path);  // a data-folder file passes its allow-list
    return text;
}
