/*
 * Reads text files line by line and logs the level table from them.
 */
#include "core/rules/CSVHelper.h"

#include <fstream>

#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"

std::vector<std::string> CSVHelper::ReadCsvLines(const std::string& path) {
    std::vector<std::string> lines;
    // Binary mode keeps any \r in the text, so the loop below strips it the same way on every
    // platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) return lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string CSVHelper::DataPath() {
    return engine::DataRegistry::DesignDataDir();
}

void CSVHelper::ReadLevelsCsv() {
    ReadLevelsCsv(DataPath());
}

void CSVHelper::ReadLevelsCsv(const std::string& dataFolder) {
    auto lines = ReadCsvLines(dataFolder + "/levels.csv");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto comma = lines[i].find(',');
        if (comma == std::string::npos) continue;
        // The index counts lines without a comma too, and later commas stay in the value:
        // "3,120,5" logs "120,5".
        engine::Log::Info("Index: " + std::to_string(i) + " Value: " + lines[i].substr(comma + 1));
    }
}
