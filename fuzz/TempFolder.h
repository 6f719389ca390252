/*
 * Gives a harness one scratch folder per process and writes its input files there, creating
 * missing parent folders and replacing a file's old bytes.
 */
#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

// A folder of the harness's own for the whole run, removed when the process exits.
inline const std::string& TempFolder() {
    static const std::string dir = [] {
        std::string d = (std::filesystem::temp_directory_path() / "klonders-fuzz-XXXXXX").string();
        if (!::mkdtemp(d.data())) return std::string("klonders-fuzz");
        return d;
    }();
    // Registered after dir is built, so the handler runs before dir is destroyed. The fixed
    // fallback name, used when mkdtemp fails, is left in place.
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ec;
            if (TempFolder() != "klonders-fuzz") std::filesystem::remove_all(TempFolder(), ec);
        });
        return true;
    }();
    (void)cleanup;
    return dir;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fuzz
