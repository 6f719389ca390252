// The save records' readers: the input is the stored text under every record key the game reads.
#include <memory>

#include "FuzzTarget.h"
#include "core/save/DataManager.h"
#include "platform/JsonRecord.h"
#include "platform/KeyValueStore.h"
#include "platform/Platform.h"

namespace {

// Answers for any key with the same text and ignores the caller's default, so a reader cannot take
// its path for a missing record. Calls that are not overridden here go to the in-memory store.
class EveryKeyStore : public platform::MemoryKeyValueStore {
public:
    std::string text;
    bool HasKey(const std::string&) override { return true; }
    std::string GetString(const std::string&, const std::string&) override { return text; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    auto store = std::make_unique<EveryKeyStore>();
    store->text = fuzz::Text(data, size);
    // The text must be set before this line, as the move leaves the local pointer empty. The
    // indexes passed to the readers below matter little, since every key yields the same text.
    platform::Platform::SetStore(std::move(store));
    (void)DataManager::GetCharacterData(1);
    (void)DataManager::GetTeamCharacterIndexes();
    (void)DataManager::LoadCatData(2);
    (void)DataManager::GetPetEquipSlotInfo(0);
    (void)DataManager::GetDailyQuestIndexes();
    (void)DataManager::GetUnlockedDQIndexes();
    (void)DataManager::GetDailyQuestProgress(0);
    (void)DataManager::LoadAchievementProgress(3);
    (void)DataManager::GetStageData(1, 2, false);
    (void)DataManager::LoadItemData(4);
    (void)DataManager::GetDailyQuestStart();
    (void)DataManager::LoadDispatchData(0);
    (void)platform::IntListFromJson(fuzz::Text(data, size), {}, "fuzz");
    return 0;
}
