#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/save/SaveRecords.h"
#include "platform/DataFolder.h"
#include "platform/DateTime.h"
#include "platform/KeyValueStore.h"

// The one gateway to everything the game keeps on the device: the key-value store for nearly
// every record, and a few files under the data folder for the shops and the free draw.
// Nothing is cached: every call goes to the store. A missing key or file reads as its default;
// a corrupt one reads as the same default with a log line.
class DataManager {
public:
    using DateTime = platform::DateTime;

    // Key prefixes.
    static constexpr const char* CHARACTER_DATA_KEY = "CHARACTERS";
    static constexpr const char* TEAM_CHARACTER_KEY = "TEAM";
    static constexpr const char* MOVE_KEY = "MOVE";
    static constexpr const char* PETS_KEY = "PETS";
    static constexpr const char* QUEST_KEY = "QUEST";
    static constexpr const char* ACHIEVEMENT_KEY = "ACHIEVEMENT";
    static constexpr const char* VARIABLE_KEY = "VARIABLE";
    static constexpr const char* DISPATCH_KEY = "DISPATCH";
    static constexpr const char* STAGE_KEY = "STAGE";
    static constexpr const char* INVENTORY_KEY = "INVENTORY";
    static constexpr const char* ENERGY_KEY = "ENERGY";
    static constexpr const char* TICKET_KEY = "TICKET";
    static constexpr const char* QUICKLOOT_KEY = "QUICKLOOT";
    static constexpr const char* ADS_KEY = "ADS";
    static constexpr const char* REVIVE_KEY = "REVIVE";
    static constexpr const char* STREAK_KEY = "STREAK";
    static constexpr const char* SETTINGS_KEY = "SETTINGS";

    static constexpr int DEFAULT_ENERGY = 20;
    static constexpr int DEFAULT_TICKET = 20;

    // The featured draw files' record.
    struct SavedFeaturedGachaData {
        int index = -1;
        DateTime dateTime;
    };

    // The platform's stores.
    static platform::KeyValueStore& Store();
    static platform::DataFolder& Folder();

    // The story stages that keep per-stage keys (the quick-loot cooldowns and item indexes), as
    // (chapter, stage). The hub's chapter list answers; without an answer there are none.
    using StageVisitor = std::function<void(int chapterNumber, int stageNumber)>;
    using StoryStageList = std::function<void(const StageVisitor&)>;
    static void SetStoryStages(StoryStageList list);

    // Clears the whole key-value store, other subsystems' keys included; data-folder files stay.
    static void DeleteAllData();
    // Kept for callers that still call it; deletes nothing.
    static void DeleteStagesData();

    // Klonders ("CHARACTERS" + id).
    static void SaveCharacterData(int charId, const CharacterData& data);
    static void UnlockCharacter(int charId, const CharacterData& data);
    static CharacterData GetCharacterData(int charId);
    static bool IsCharacterUnlocked(int charId);
    static void DeleteCharacterData(int charId);

    // Team ("TEAM"): roster indexes, [0] when never saved.
    static void SaveTeamCharacterIndexes(const std::vector<int>& indexes);
    static std::vector<int> GetTeamCharacterIndexes();

    // Unlockable moves ("MOVE" + name), presence only.
    static void UnlockMove(const std::string& moveName);
    static bool IsMoveUnlocked(const std::string& moveName);
    static void DeleteMove(const std::string& moveName);

    // Pets.
    static void SavePetData(int id, const PetData& data);
    static PetData LoadCatData(int id);  // {id, 0, 0} when never saved
    static void SavePetEquipSlotInfo(const PetEquipSlot& equipSlot, int id);
    static PetEquipSlot GetPetEquipSlotInfo(int id);  // {-1, true} when never saved
    static void UnlockPetSlot();
    static bool IsPetSlotUnlocked();
    static void SaveSelectedPet(int index);
    static int GetSelectedPet();

    // Daily quests.
    static void SaveDailyQuestStart(DateTime date);
    static DateTime GetDailyQuestStart();
    static void DeleteDailyQuestStart();
    static void SaveDailyQuestIndexes(const std::vector<int>& indexes);
    static std::vector<int> GetDailyQuestIndexes();
    static void DeleteDailyQuestRecords();
    static void SaveUnlockedDQIndexes(const std::vector<int>& indexes);
    static std::vector<int> GetUnlockedDQIndexes();
    static void SaveDailyQuestProgress(int index, const DailyQuestProgressData& data);
    static DailyQuestProgressData GetDailyQuestProgress(int index);
    static void DeleteDailyQuestProgress(int index);
    static void UnlockDQFeature();
    static void DeleteDQFeatureUnlock();

    // Achievements ("ACHIEVEMENT" + tier id).
    static void SaveAchievementProgress(const AchievementProgressData& progressData);
    static void SaveAchievementProgress(int id, int value, bool claimed);
    static AchievementProgressData LoadAchievementProgress(int id);

    // Stages ("STAGE" + ch + "_" + st, "STAGEE" + ch + "_" + st for event stages).
    static void SaveStage(int chapterNumber, int stageNumber, bool isEvent, const StageSavedData& data);
    static StageSavedData GetStageData(int chapterNumber, int stageNumber, bool isEvent);
    static void UnlockChapter(int chapterNumber);
    static bool IsChapterUnlocked(int chapterNumber);  // chapter 1 always is
    static void SaveGlobalCharacterLoadout(int characterIndex);
    static int GetGlobalCharacterLoadOut();
    static void SaveCharacterLoadOut(int chapterNumber, int stageNumber, int selectedCharacterIndex);

    // Inventory.
    static void SaveItemRecord(int id, const ItemData& data);
    static ItemData LoadItemData(int id);  // {id, 0} when never saved
    static void SaveInventoryAnalyticsTime(DateTime cooldown);
    static DateTime GetInventoryAnalyticsTime();

    // Energy and skip tickets. A missing regeneration date is stored as now and returned.
    static void SaveEnergy(int count);
    static int GetEnergy();
    static void DeleteEnergyData();
    static void SaveEnergyLastRegen(DateTime time);
    static DateTime GetEnergyLastRegen();
    static void DeleteEnergyLastRegen();
    static void SaveTicket(int count);
    static int GetTicket();
    static void SaveTicketLastRegen(DateTime time);
    static DateTime GetTicketLastRegen();
    static void DeleteTicketLastRegen();

    // Tutorial variables ("VARIABLE" + name); a variable never saved reads as the one passed in.
    static void SaveVariable(const Variable& variable);
    static Variable GetVariable(const Variable& variable);
    static void DeleteVariables(const Variable& variable);
    static void DeleteVariables(const std::string& name, const std::string& value);

    // Quick loot and auto-loot.
    static void SaveQuicklootEndCooldown(DateTime cooldownEndTime, int chapterNum, int stageNum);
    static DateTime GetQuicklootEndCooldown(int chapterNum, int stageNum);
    static DateTime GetQuicklootEndCooldown(int stageNum);  // "QUICKLOOTCD" + stage; nothing writes it
    static void DeleteAutoLootCoolDown();                   // every story stage of the chapter manager
    static void SaveAutolootStart(DateTime start);
    static DateTime GetAutolootStart();
    static void DeleteAutoLootStart();
    static void SaveAutolootItemIndex(int itemIndex, int chapter, int stage);
    static int GetAutolootItemIndex(int chapter, int stage);  // -1 when never saved
    static void DeleteAutolootItemIndex(int chapter, int stage);
    static void DeleteAutotlootItemIndexes();  // every story stage of the chapter manager
    static void UnlockAutoLoot();
    static void DeleteLootableItemIndexes();

    // Adverts and revives.
    static void SaveAreaAdWatchStart(DateTime start);
    static DateTime GetAreaAdWatchStart();
    static void DeleteAreaAdWatchStart();
    static void SaveGameOverAdWatchStart(DateTime start);
    static DateTime GetGameOverAdWatchStart();
    static void SetReviveCount(int count);  // also stores now as the last revive
    static int GetReviveCount();            // starts again at 0 on each new local day

    // Draw streak.
    static void SaveLastGachaStreakDate(DateTime newDate);
    static DateTime GetLastGachaStreakDate();
    static void SaveGachaStreak(int newStreak);
    static int GetGachaStreak();  // 1 when never saved
    static void MoveGachaStreakTime();

    // Settings. Audio types BGM 0, SFX 1, VO 2, SYSTEM 3 (`TaggedAudioSource::AudioType`);
    // an unknown type is logged and reads as full volume.
    static void SaveAudioVolume(int audioType, float volume);
    static float GetAudioVolume(int audioType);
    template <typename AudioType>
    requires std::is_enum_v<AudioType>
    static void SaveAudioVolume(AudioType audioType, float volume) {
        SaveAudioVolume(static_cast<int>(audioType), volume);
    }
    template <typename AudioType>
    requires std::is_enum_v<AudioType>
    static float GetAudioVolume(AudioType audioType) { return GetAudioVolume(static_cast<int>(audioType)); }
    static const char* AudioTypeName(int audioType);  // nullptr when unknown
    // The save-key names of the audio types, by value; the audio names its types with them
    // (TaggedAudioSource::kAudioTypeNames). String literals, so each is a terminated C string.
    static constexpr std::array<std::string_view, 4> kAudioTypeKeys = {"BGM", "SFX", "VO", "SYSTEM"};
    // LEFT 0, RIGHT 1 (`SettingsScreen::MovementHand`).
    static void SaveMovementHand(int skillAlignment);
    static int GetMovementHand();
    // The language and quality level the player chose ("SETTINGSLANGUAGE", "SETTINGSQUALITY"):
    // "" and -1 when never chosen.
    static void SaveLanguage(const std::string& language);
    static std::string GetLanguage();
    static void SaveQualityLevel(int level);
    static int GetQualityLevel();

    // Dispatch ("DISPATCH" + chapter index); none when never saved.
    static void SaveDispatchInfo(const DispatchData& dispatchData);
    static std::optional<DispatchData> LoadDispatchData(int chapterIndex);
    static void DeleteDispatchData(int chapterIndex);

    // Token shop files ("shop/").
    static void SaveShopSaleIndexes(const std::vector<int>& indexes);
    static std::vector<int> GetShopSaleIndexes();
    static void SaveShopAvailablePurchase(int saleIndex, int availablePurchase);
    static int GetShopAvailablePurchase(int saleIndex);
    static void SetForcedRestocked(int saleIndex, bool isRestocked);
    static bool IsForcedRestocked(int saleIndex);
    static void DeleteForcedRestocked(int saleIndex);
    static void SaveCurrentShopStart(DateTime date);
    static DateTime GetCurrentShopStart();

    // Premium shop files ("premium_shop/"). A stock key must be a plain identifier
    // ([A-Za-z0-9_-]); any other is refused with a log line and reads as 0.
    static void SaveCurrentFeaturedGacha(int index);  // with now
    static int GetFeaturedGachaIndex();
    static DateTime GetLastFeaturedGachaTime();
    static void MoveFeaturedGachaTime();  // one day back; nothing without the file
    static void SaveCurrentRegularFeaturedGacha(int index);
    static int GetRegularFeaturedGachaIndex();
    static void SetFeaturedGachaPurchaseCount(int newCount, const std::string& stockKey);
    static int GetFeaturedGachaPurchaseCount(const std::string& stockKey);
    static void SaveFreeLootJarAcceptTime();  // now
    static DateTime GetLastFreeLootJarAcceptTime();
    static void DeleteFreeLootJarAcceptTime();

    // Key building, exposed for the few callers that name keys themselves.
    static std::string StageKey(int chapterNumber, int stageNumber, bool isEvent);
};
