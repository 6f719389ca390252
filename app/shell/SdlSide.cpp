#include "shell/SdlSide.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace app {

namespace {

SdlSide* linked = nullptr;

struct Loaded {
    SdlSide* side = nullptr;
    std::string error;
};

Loaded Load() {
    // Beside the executable itself: a library of that name in the working folder or on a search
    // path is never run as the game's.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return {nullptr, std::string("cannot find the executable's folder for ") + SdlSide::kModuleFile +
                             ": " + ec.message()};
    const std::string path = (exe.parent_path() / SdlSide::kModuleFile).string();
    if (!std::filesystem::is_regular_file(path, ec))
        return {nullptr, path + " is missing (it is built beside the executable)"};
    // Every symbol bound now: a module that does not fit fails here, not in the middle of a frame.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        return {nullptr, "cannot load " + path + ": " + (why ? why : "unknown error")};
    }
    using Entry = SdlSide* (*)(int);
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, "KlondersSdlSide"));
    if (!entry) return {nullptr, path + " is not the game's SDL module (no KlondersSdlSide)"};
    SdlSide* side = entry(SdlSide::kVersion);
    if (!side) return {nullptr, path + " was built for another version of the game"};
    // Kept loaded to the end: SDL's own exit handlers live in it.
    return {side, ""};
}

}  // namespace

SdlSide* SdlSide::Get(std::string& error) {
    if (linked) return linked;
    static const Loaded loaded = Load();
    error = loaded.error;
    return loaded.side;
}

void SdlSide::UseLinked(SdlSide* side) {
    linked = side;
}

}  // namespace app
