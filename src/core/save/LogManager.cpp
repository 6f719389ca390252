#include "core/save/LogManager.h"

#include <utility>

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

void LogManager::Log(const std::string& logInfo) {
    engine::Log::Info("Log:" + logInfo);
    auto& folder = platform::Platform::Folder();
    std::string line = logInfo + " " + platform::Clock::Now().ToString();
    if (auto size = folder.FileSize(LOG_FILE); size && *size + line.size() + 1 > MAX_LOG_BYTES) {
        if (folder.Exists(OLD_LOG_FILE)) folder.Delete(OLD_LOG_FILE);
        if (!folder.Rename(LOG_FILE, OLD_LOG_FILE)) {
            // Never let the log grow without bound: start a fresh one.
            engine::Log::Warning("Could not rotate the event log; starting it again");
            folder.Delete(LOG_FILE);
        }
    }
    if (!folder.AppendLine(LOG_FILE, line)) engine::Log::Warning("Could not append to the event log");
}

std::string LogManager::GetLogString() {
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
