#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// A folder of the harness's own for the whole run (left behind: a run is one process).
inline const std::string& TempFolder() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "klonders-fuzz-XXXXXX").string();
        return ::mkdtemp(d.data()) ? d : std::string("klonders-fuzz");
    }();
    return dir;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
