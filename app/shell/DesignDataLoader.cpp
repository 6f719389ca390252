/*
 * Gathers complaints by listening to the error log during the check, so a missing folder and a bad
 * record both end up in the problems list.
 */
#include "shell/DesignDataLoader.h"

#include <filesystem>

#include "assembly/GameData.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

namespace app {

DesignDataLoader::Result DesignDataLoader::LoadAll(const std::string& dataDir,
                                                   engine::DataRegistry& registry) {
    Result result;
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) result.problems.push_back(e.message);
    });
    std::error_code ec;
    if (std::filesystem::is_directory(dataDir, ec)) {
        result.files = GameData::JsonFiles(dataDir);
        GameData::Check(dataDir, registry);  // logs every complaint
    } else {
        engine::Log::Error("design data: no folder " + dataDir);
    }
    // The sink writes into the local result, so it has to go before the function returns.
    engine::Log::RemoveSink(sink);
    return result;
}

}  // namespace app
