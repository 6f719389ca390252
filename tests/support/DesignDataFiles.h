#pragma once
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/data/DataRegistry.h"

// Every shipped design-data file by its path under the data folder, so that a test can replace one
// and load the lot with DataRegistry::LoadFromTexts.
inline std::map<std::string, std::string> DesignDataFiles() {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    const fs::path root = engine::DataRegistry::DesignDataDir();
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        files[fs::relative(e.path(), root).generic_string()] = text.str();
    }
    return files;
}
