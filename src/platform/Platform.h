#pragma once
#include <memory>
#include <string>

#include "platform/DataFolder.h"
#include "platform/KeyValueStore.h"

namespace platform {

// The one registry through which the game reaches the device and the outside services.
// The app installs the desktop implementations at start; tests install doubles.
// More services (backend, social, adverts, purchases, notifications, device, localisation)
// are registered here the same way.
class Platform {
public:
    static KeyValueStore& Store();
    static DataFolder& Folder();

    static void SetStore(std::unique_ptr<KeyValueStore> store);
    static void SetFolder(std::unique_ptr<DataFolder> folder);

    // Desktop: the SQLite store and the data folder at `dataDir` (created when missing).
    static void InstallDesktop(const std::string& dataDir);
    // Tests: an in-memory store, the data folder at `dataDir`, and every service's double.
    static void InstallTestDoubles(const std::string& dataDir);
    static void Reset();
};

}  // namespace platform
