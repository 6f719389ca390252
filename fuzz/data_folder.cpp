// The data folder's one-value files: any bytes on disk read as a value or as nothing.
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "FuzzTarget.h"
#include "platform/DataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static platform::DataFolder folder([] {
        std::string dir = (std::filesystem::temp_directory_path() / "klonders-fuzz-XXXXXX").string();
        return ::mkdtemp(dir.data()) ? dir : std::string("klonders-fuzz");
    }());
    {
        std::ofstream out(folder.FullPath("value.dat"), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)folder.ReadInt("value.dat");
    (void)folder.ReadBool("value.dat");
    (void)folder.ReadIntArray("value.dat");
    (void)folder.ReadDate("value.dat");
    (void)folder.ReadIndexDate("value.dat");
    (void)folder.ReadAllText("value.dat");
    return 0;
}
