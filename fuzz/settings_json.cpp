// The player's settings.json: read at every start, set aside and written afresh when broken.
#include "FuzzTarget.h"
#include "TempFolder.h"
#include "platform/DataFolder.h"
#include "platform/PlatformSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::string dir = fuzz::TempFolder() + "/player";
    std::filesystem::remove_all(dir);
    platform::DataFolder folder(dir);
    fuzz::WriteFile(folder.FullPath(platform::PlatformSettings::kFileName), fuzz::Text(data, size));
    const platform::PlatformSettings settings = platform::PlatformSettings::Load(folder);
    if (settings.advertSeconds != settings.advertSeconds) __builtin_trap();  // never NaN
    // What a broken file was replaced with reads back cleanly.
    (void)platform::PlatformSettings::Load(folder);
    return 0;
}
