#include "platform/Platform.h"

#include <cstdlib>

#include "engine/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace platform {
namespace {

struct Registry {
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<DataFolder> folder;
};

Registry& R() {
    static Registry r;
    return r;
}

// A private folder under the system's temporary folder: used when nothing was installed, so
// a forgotten install never writes into the player's real data.
std::string TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/klonders-XXXXXX";
    if (::mkdtemp(pattern.data())) return pattern;
    return {};
}

}  // namespace

KeyValueStore& Platform::Store() {
    auto& r = R();
    if (!r.store) {
        engine::Log::Warning("Platform: no key-value store installed; using one in memory");
        r.store = std::make_unique<MemoryKeyValueStore>();
    }
    return *r.store;
}

DataFolder& Platform::Folder() {
    auto& r = R();
    if (!r.folder) {
        auto dir = TemporaryFolder();
        engine::Log::Warning("Platform: no data folder installed; using " + dir);
        r.folder = std::make_unique<DataFolder>(dir.empty() ? std::string("/tmp") : dir);
    }
    return *r.folder;
}

void Platform::SetStore(std::unique_ptr<KeyValueStore> store) { R().store = std::move(store); }
void Platform::SetFolder(std::unique_ptr<DataFolder> folder) { R().folder = std::move(folder); }

void Platform::InstallDesktop(const std::string& dataDir) {
    Reset();
    auto folder = std::make_unique<DataFolder>(dataDir);
    auto store = std::make_unique<SqliteKeyValueStore>(folder->PersistentDataPath() + "/preferences.db");
    SetFolder(std::move(folder));
    SetStore(std::move(store));
}

void Platform::InstallTestDoubles(const std::string& dataDir) {
    Reset();
    SetFolder(std::make_unique<DataFolder>(dataDir));
    SetStore(std::make_unique<MemoryKeyValueStore>());
}

void Platform::Reset() {
    auto& r = R();
    r.store.reset();
    r.folder.reset();
}

}  // namespace platform
