// The data folder's one-value files: any bytes on disk read as a value or as nothing.
#include "FuzzTarget.h"
#include "TempFolder.h"
#include "platform/DataFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static platform::DataFolder folder(fuzz::TempFolder());
    fuzz::WriteFile(folder.FullPath("value.dat"), fuzz::Text(data, size));
    (void)folder.ReadInt("value.dat");
    (void)folder.ReadBool("value.dat");
    (void)folder.ReadIntArray("value.dat");
    (void)folder.ReadDate("value.dat");
    (void)folder.ReadIndexDate("value.dat");
    (void)folder.ReadAllText("value.dat");
    return 0;
}
