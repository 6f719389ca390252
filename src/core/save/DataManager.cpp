/*
 * Saves and loads game progress through two stores: a key-value store for records, lists, dates,
 * flags and numbers, and a data folder for the files of the two shops. Keys are built from a fixed
 * prefix plus ids or names, and a save and its load must build the same one. Structs travel as
 * JSON through their Fields() lists, dates as tick text. Missing data reads as a default chosen by
 * each getter. Some getters also write: the regeneration clocks store their start on first use,
 * and the revive count resets itself on a new day.
 */
#include "core/save/DataManager.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/util/Log.h"
#include "platform/JsonRecord.h"
#include "platform/Platform.h"

using platform::Clock;
using platform::DateTime;

namespace {

std::string Key(const char* prefix, int number) {
    return std::string(prefix) + std::to_string(number);
}
std::string Key(const char* prefix, const char* suffix) {
    return std::string(prefix) + suffix;
}
// The underscore keeps pairs apart: chapter 1 stage 12 ends in "1_12" and chapter 11 stage 2 in
// "11_2", which would otherwise both read "112".
std::string Key(const char* prefix, int chapter, int stage) {
    return std::string(prefix) + std::to_string(chapter) + "_" + std::to_string(stage);
}

// --- JSON records -------------------------------------------------------------------------------
// A stored record's missing fields read as 0, false or empty; a field of the wrong kind keeps
// that default with a log line; text that is not a JSON object reads as the key's documented
// default with a log line.

using platform::JsonReader;
using platform::OrderedJson;

// The overload is picked by the member's type, and the current value is passed as the fallback, so
// a field that cannot be read stays as it was. A record with a new kind of member needs another
// overload here.
void ReadField(const JsonReader& r, const char* name, int& value) {
    value = r.GetInt(name, value);
}
void ReadField(const JsonReader& r, const char* name, std::int64_t& value) {
    value = r.GetLong(name, value);
}
void ReadField(const JsonReader& r, const char* name, bool& value) {
    value = r.GetBool(name, value);
}
void ReadField(const JsonReader& r, const char* name, std::string& value) {
    value = r.GetString(name, value);
}
void ReadField(const JsonReader& r, const char* name, std::vector<int>& value) {
    value = r.GetIntArray(name, value);
}

// A record's fields, in the order of its Fields() list.
template <typename T>
OrderedJson ToJson(const T& record) {
    OrderedJson json = OrderedJson::object();
    // The fold over the comma operator runs from left to right, and the ordered JSON type keeps
    // that order in the text.
    std::apply([&](const auto&... field) { ((json[field.name] = record.*field.member), ...); }, T::Fields());
    return json;
}
template <typename T>
void FromJson(const JsonReader& r, T& record) {
    // Reads through the same Fields() list that ToJson writes, so the names agree in both
    // directions. Renaming an entry there makes the value in existing saves read as missing.
    std::apply([&](const auto&... field) { (ReadField(r, field.name, record.*field.member), ...); },
               T::Fields());
}

template <typename T>
void SaveRecord(const std::string& key, const T& record) {
    DataManager::Store().SetString(key, platform::DumpJson(ToJson(record)));
}

// The record in `text`, or nullopt (logged) when the text is not a JSON object.
template <typename T>
std::optional<T> ParseRecord(const std::string& key, const std::string& text) {
    auto parsed = platform::ParseJson(text, key);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Warning("Save record \"" + key + "\" is not a valid record; reading the default");
        return std::nullopt;
    }
    // Starts from T's own defaults, not from the caller's fallback. A stored pet slot that lacks a
    // field therefore gets that field's default in T, not the -1 or true that GetPetEquipSlotInfo
    // passes for a missing record.
    T record{};
    FromJson(JsonReader(*parsed, key), record);
    return record;
}

// The record under `key`, or `fallback` when the key is missing or does not hold a record.
template <typename T>
T LoadRecord(const std::string& key, const T& fallback) {
    auto& store = DataManager::Store();
    // Absence is normal for a new player, so it returns before the parser can log anything.
    if (!store.HasKey(key)) return fallback;
    return ParseRecord<T>(key, store.GetString(key)).value_or(fallback);
}

void SaveIntList(const std::string& key, const std::vector<int>& list) {
    DataManager::Store().SetString(key, platform::IntListToJson(list));
}

std::vector<int> LoadIntList(const std::string& key, const std::vector<int>& fallback) {
    auto& store = DataManager::Store();
    if (!store.HasKey(key)) return fallback;
    return platform::IntListFromJson(store.GetString(key), fallback, key);
}

// --- dates --------------------------------------------------------------------------------------

void SaveDate(const std::string& key, DateTime date) {
    // Stored as text because the tick count of a date does not fit the store's int values.
    DataManager::Store().SetString(key, date.ToTickText());
}

// nullopt when missing or unreadable (the latter logged).
std::optional<DateTime> ReadDate(const std::string& key) {
    auto& store = DataManager::Store();
    if (!store.HasKey(key)) return std::nullopt;
    DateTime d;
    if (!DateTime::TryParseTickText(store.GetString(key), d)) {
        engine::Log::Warning("Saved date \"" + key + "\" is not a tick count; reading the default");
        return std::nullopt;
    }
    return d;
}

DateTime LoadDate(const std::string& key) {
    // Missing and unreadable dates both become the zero date, which lies before any real one, so
    // comparisons treat it as long past.
    return ReadDate(key).value_or(DateTime());
}

// A regeneration clock starts now the first time it is asked for.
DateTime LoadDateOrStoreNow(const std::string& key) {
    // An unreadable date also falls through to the lines below, so it is overwritten with the
    // current time and the next call reads a good value.
    if (auto d = ReadDate(key)) return *d;
    DateTime now = Clock::Now();
    SaveDate(key, now);
    return now;
}

// The flag is the presence of the key, since HasFlag does not look at the value. Storing 0 would
// still count as set; to clear a flag, delete its key.
void SetFlag(const std::string& key) {
    DataManager::Store().SetInt(key, 1);
}
bool HasFlag(const std::string& key) {
    return DataManager::Store().HasKey(key);
}
void DeleteKey(const std::string& key) {
    auto& store = DataManager::Store();
    if (store.HasKey(key)) store.DeleteKey(key);
}

// --- data-folder files --------------------------------------------------------------------------

constexpr const char* kShopFolder = "shop";
constexpr const char* kPremiumShopFolder = "premium_shop";
// These paths repeat the folder names above. EnsureFolder creates the folder from the constant, so
// a rename has to change both.
const std::string kShopIndexes = "shop/indexes.dat";
const std::string kShopStart = "shop/start.dat";
const std::string kFeatured = "premium_shop/featured.dat";
const std::string kRegularFeatured = "premium_shop/regular_featured.dat";
const std::string kFreeLootJar = "premium_shop/freelootjar.dat";

// Sale 3 gives "shop/3.dat" with an empty suffix and "shop/3_restock.dat" with "_restock", so the
// stock count and the restock mark of one sale sit in separate files.
std::string ShopFile(int saleIndex, const char* suffix) {
    return std::string(kShopFolder) + "/" + std::to_string(saleIndex) + suffix + ".dat";
}

// Letters, digits, underscore and hyphen pass. Slashes and dots do not, so an accepted key cannot
// name another folder, and the empty string is refused because it would leave a bare ".dat".
bool IsPlainIdentifier(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                  c == '-';
        if (!ok) return false;
    }
    return true;
}

// Stock keys come from design data; only plain identifiers may become file names.
std::optional<std::string> StockFile(const std::string& stockKey) {
    if (!IsPlainIdentifier(stockKey)) {
        engine::Log::Error("Premium shop stock key \"" + stockKey + "\" is not a plain identifier; refused");
        return std::nullopt;
    }
    return std::string(kPremiumShopFolder) + "/" + stockKey + ".dat";
}

// Called by the savers before they write, so that the first save on a fresh install has a folder
// to go to.
void EnsureFolder(const char* folder) {
    auto& f = DataManager::Folder();
    if (!f.Exists(folder)) f.CreateFolder(folder);
}

// Savers return nothing, so this log line is the one sign of a failed write.
void LogWriteFailure(const std::string& file, bool ok) {
    if (!ok) engine::Log::Error("Could not write \"" + file + "\"");
}

// A date file that exists but does not hold a date reads as the zero date.
DateTime ReadDateFile(const std::string& file) {
    auto& f = DataManager::Folder();
    if (!f.Exists(file)) return DateTime();
    if (auto d = f.ReadDate(file)) return *d;
    engine::Log::Warning("Save file \"" + file + "\" does not hold a date; reading the zero date");
    return DateTime();
}

std::optional<platform::DataFolder::IndexDate> ReadIndexDateFile(const std::string& file) {
    auto& f = DataManager::Folder();
    // A missing and an unreadable file give the same nullopt; the log line tells them apart.
    if (!f.Exists(file)) return std::nullopt;
    auto v = f.ReadIndexDate(file);
    if (!v) engine::Log::Warning("Save file \"" + file + "\" is unreadable; reading the default");
    return v;
}

// The reader is a callable that returns an optional, which lets one function serve the int, bool
// and list files. T follows from the fallback, so the fallback's type has to fit what the reader
// yields.
template <typename T, typename Reader>
T ReadFileOr(const std::string& file, T fallback, Reader read) {
    auto& f = DataManager::Folder();
    if (!f.Exists(file)) return fallback;
    if (auto v = read(f, file)) return *v;
    engine::Log::Warning("Save file \"" + file + "\" is unreadable; reading the default");
    return fallback;
}

// Built on first use, so it can be set or read during static initialization whatever the order of
// the source files.
DataManager::StoryStageList& StoryStages() {
    static DataManager::StoryStageList list;
    return list;
}

// Runs `fn(chapterNumber, stageNumber)` for every stage of every story chapter.
void ForEachStoryStage(const DataManager::StageVisitor& fn) {
    // Until SetStoryStages has supplied a list nothing is visited, and the bulk deletes that use
    // this remove no keys.
    if (StoryStages()) StoryStages()(fn);
}

std::string IndexesText(const std::vector<int>& indexes) {
    std::string s;
    for (int i : indexes) s += std::to_string(i) + ", ";
    return s;
}

}  // namespace

// --- stores -------------------------------------------------------------------------------------

void DataManager::SetStoryStages(StoryStageList list) {
    StoryStages() = std::move(list);
}

platform::KeyValueStore& DataManager::Store() {
    return platform::Platform::Store();
}
platform::DataFolder& DataManager::Folder() {
    return platform::Platform::Folder();
}

void DataManager::DeleteAllData() {
    // Acts on the key-value store alone. The shop files are reached through Folder(), which this
    // call does not use.
    Store().DeleteAll();
}
void DataManager::DeleteStagesData() {}

// Event stages get their own prefix, because their chapter and stage numbers can equal those of
// the story.
std::string DataManager::StageKey(int chapterNumber, int stageNumber, bool isEvent) {
    return Key(isEvent ? "STAGEE" : STAGE_KEY, chapterNumber, stageNumber);
}

// --- klonders and team --------------------------------------------------------------------------

void DataManager::SaveCharacterData(int charId, const CharacterData& data) {
    SaveRecord(Key(CHARACTER_DATA_KEY, charId), data);
}
void DataManager::UnlockCharacter(int charId, const CharacterData& data) {
    // Saves the data as given and does not set the unlocked field itself. IsCharacterUnlocked
    // reads that field back, so the caller must have set it before the call.
    SaveCharacterData(charId, data);
}
CharacterData DataManager::GetCharacterData(int charId) {
    return LoadRecord(Key(CHARACTER_DATA_KEY, charId), CharacterData{});
}
bool DataManager::IsCharacterUnlocked(int charId) {
    return GetCharacterData(charId).unlocked;
}
void DataManager::DeleteCharacterData(int charId) {
    DeleteKey(Key(CHARACTER_DATA_KEY, charId));
}

void DataManager::SaveTeamCharacterIndexes(const std::vector<int>& indexes) {
    SaveIntList(TEAM_CHARACTER_KEY, indexes);
}
std::vector<int> DataManager::GetTeamCharacterIndexes() {
    // A player with no saved team starts with the character at index 0.
    return LoadIntList(TEAM_CHARACTER_KEY, {0});
}

void DataManager::UnlockMove(const std::string& moveName) {
    SetFlag(MOVE_KEY + moveName);
}
bool DataManager::IsMoveUnlocked(const std::string& moveName) {
    // A move has no record of its own: the key exists or it does not, and DeleteMove locks it
    // again.
    return HasFlag(MOVE_KEY + moveName);
}
void DataManager::DeleteMove(const std::string& moveName) {
    DeleteKey(MOVE_KEY + moveName);
}

// --- pets ---------------------------------------------------------------------------------------

void DataManager::SavePetData(int id, const PetData& data) {
    SaveRecord(Key(PETS_KEY, id), data);
}
PetData DataManager::LoadCatData(int id) {
    // The fallback carries the requested id, so a pet that was not saved before can be changed and
    // passed back to SavePetData under the right number.
    return LoadRecord(Key(PETS_KEY, id), PetData{id, 0, 0});
}
void DataManager::SavePetEquipSlotInfo(const PetEquipSlot& equipSlot, int id) {
    SaveRecord(Key("PETSequiped", id), equipSlot);
}
PetEquipSlot DataManager::GetPetEquipSlotInfo(int id) {
    // The fallback holds -1 in place of a pet, which stays distinct from pet index 0.
    return LoadRecord(Key("PETSequiped", id), PetEquipSlot{-1, true});
}
void DataManager::UnlockPetSlot() {
    SetFlag("PETSunlockslot");
}
bool DataManager::IsPetSlotUnlocked() {
    return HasFlag("PETSunlockslot");
}
void DataManager::SaveSelectedPet(int index) {
    Store().SetInt("PETSselected", index);
}
int DataManager::GetSelectedPet() {
    return Store().GetInt("PETSselected", 0);
}

// --- daily quests -------------------------------------------------------------------------------

void DataManager::SaveDailyQuestStart(DateTime date) {
    SaveDate("QUESTDAILY_START", date);
}
DateTime DataManager::GetDailyQuestStart() {
    return LoadDate("QUESTDAILY_START");
}
void DataManager::DeleteDailyQuestStart() {
    DeleteKey("QUESTDAILY_START");
}

void DataManager::SaveDailyQuestIndexes(const std::vector<int>& indexes) {
    engine::Log::Info("DQ saving indexes " + IndexesText(indexes) + " " + Clock::Now().ToString());
    // The list is wrapped in a struct so that the stored text is a JSON object, which ParseRecord
    // insists on. A bare array would be refused on loading.
    SaveRecord("QUESTDAILY_INDEXES", IntArray{indexes});
}
std::vector<int> DataManager::GetDailyQuestIndexes() {
    auto indexes = LoadRecord("QUESTDAILY_INDEXES", IntArray{}).array;
    engine::Log::Info("DQ loading indexes " + IndexesText(indexes) + " " + Clock::Now().ToString());
    return indexes;
}
void DataManager::DeleteDailyQuestRecords() {
    engine::Log::Info("DQ deleting indexes  " + Clock::Now().ToString());
    DeleteKey("QUESTDAILY_INDEXES");
}
void DataManager::SaveUnlockedDQIndexes(const std::vector<int>& indexes) {
    // Stored as a bare list, unlike the daily indexes above. The two formats are not
    // interchangeable, so this must be read with LoadIntList.
    SaveIntList("QUESTDAILY_UNLOCKED", indexes);
}
std::vector<int> DataManager::GetUnlockedDQIndexes() {
    return LoadIntList("QUESTDAILY_UNLOCKED", {});
}
void DataManager::SaveDailyQuestProgress(int index, const DailyQuestProgressData& data) {
    // Shares its prefix with the other daily quest keys. The number follows directly, as in
    // "QUESTDAILY3", while the others go on with an underscore, so they do not clash.
    SaveRecord(Key("QUESTDAILY", index), data);
}
DailyQuestProgressData DataManager::GetDailyQuestProgress(int index) {
    return LoadRecord(Key("QUESTDAILY", index), DailyQuestProgressData{});
}
void DataManager::DeleteDailyQuestProgress(int index) {
    DeleteKey(Key("QUESTDAILY", index));
}
void DataManager::UnlockDQFeature() {
    SetFlag("QUESTDAILY_UNLOCK");
}
void DataManager::DeleteDQFeatureUnlock() {
    DeleteKey("QUESTDAILY_UNLOCK");
}

// --- achievements -------------------------------------------------------------------------------

void DataManager::SaveAchievementProgress(const AchievementProgressData& progressData) {
    // The id inside the record picks the key, so it must be filled in before saving; two records
    // with the same id overwrite each other.
    SaveRecord(Key(ACHIEVEMENT_KEY, progressData.id), progressData);
}
void DataManager::SaveAchievementProgress(int id, int value, bool claimed) {
    SaveAchievementProgress(AchievementProgressData{id, value, claimed});
}
AchievementProgressData DataManager::LoadAchievementProgress(int id) {
    return LoadRecord(Key(ACHIEVEMENT_KEY, id), AchievementProgressData{});
}

// --- stages -------------------------------------------------------------------------------------

void DataManager::SaveStage(int chapterNumber, int stageNumber, bool isEvent, const StageSavedData& data) {
    SaveRecord(StageKey(chapterNumber, stageNumber, isEvent), data);
    // Asked for after the write, so that the new result is part of what gets folded in.
    Store().Checkpoint();  // a stage's result: folded into the store's main file after this frame
}
StageSavedData DataManager::GetStageData(int chapterNumber, int stageNumber, bool isEvent) {
    return LoadRecord(StageKey(chapterNumber, stageNumber, isEvent), StageSavedData{});
}
void DataManager::UnlockChapter(int chapterNumber) {
    // The suffix follows the chapter number, as in "3unlock", while stage records go on with an
    // underscore after it, so the two cannot meet under one prefix.
    SetFlag(Key(STAGE_KEY, chapterNumber) + "unlock");
}
bool DataManager::IsChapterUnlocked(int chapterNumber) {
    // Chapter 1 is open without a stored flag, so a new game has somewhere to start.
    return chapterNumber == 1 || HasFlag(Key(STAGE_KEY, chapterNumber) + "unlock");
}
void DataManager::SaveGlobalCharacterLoadout(int characterIndex) {
    Store().SetInt("STAGEGLOBAL_CHARACTER", characterIndex);
}
int DataManager::GetGlobalCharacterLoadOut() {
    return Store().GetInt("STAGEGLOBAL_CHARACTER", 0);
}
void DataManager::SaveCharacterLoadOut(int chapterNumber, int stageNumber, int selectedCharacterIndex) {
    // The suffix keeps the chosen character apart from the stage's result, which is stored under
    // the same prefix and numbers.
    Store().SetInt(Key(STAGE_KEY, chapterNumber, stageNumber) + "CHARACTER", selectedCharacterIndex);
}

// --- inventory ----------------------------------------------------------------------------------

void DataManager::SaveItemRecord(int id, const ItemData& data) {
    SaveRecord(Key(INVENTORY_KEY, id), data);
}
ItemData DataManager::LoadItemData(int id) {
    // As with pets, the fallback keeps the requested id and holds a count of 0, so adding to it
    // and saving works for a first item.
    return LoadRecord(Key(INVENTORY_KEY, id), ItemData{id, 0});
}
void DataManager::SaveInventoryAnalyticsTime(DateTime cooldown) {
    SaveDate("INVENTORYANALYTICS_TIME", cooldown);
}
DateTime DataManager::GetInventoryAnalyticsTime() {
    return LoadDate("INVENTORYANALYTICS_TIME");
}

// --- energy and tickets -------------------------------------------------------------------------

void DataManager::SaveEnergy(int count) {
    Store().SetInt(ENERGY_KEY, count);
    engine::Log::Info("---> Saving energy: " + std::to_string(count));
}
int DataManager::GetEnergy() {
    // The default is returned but not stored, so a changed DEFAULT_ENERGY reaches players whose
    // energy was not saved yet.
    return Store().GetInt(ENERGY_KEY, DEFAULT_ENERGY);
}
// Brings energy back to its first-run state: the next GetEnergy gives the default, and the next
// GetEnergyLastRegen starts the clock at that moment.
void DataManager::DeleteEnergyData() {
    DeleteKey(ENERGY_KEY);
    DeleteKey("ENERGYLAST_REGEN");
    DeleteKey("ENERGYNEXT_REGEN");
}
void DataManager::SaveEnergyLastRegen(DateTime time) {
    SaveDate("ENERGYLAST_REGEN", time);
}
DateTime DataManager::GetEnergyLastRegen() {
    // The first call fixes the start, and later calls return that same moment until it is saved
    // anew or deleted. With a plain zero date, the time since the last regeneration would come out
    // as centuries.
    return LoadDateOrStoreNow("ENERGYLAST_REGEN");
}
void DataManager::DeleteEnergyLastRegen() {
    // The next read stores the current time again, so deleting restarts the wait instead of
    // clearing it.
    DeleteKey("ENERGYLAST_REGEN");
}

void DataManager::SaveTicket(int count) {
    Store().SetInt(TICKET_KEY, count);
}
int DataManager::GetTicket() {
    return Store().GetInt(TICKET_KEY, DEFAULT_TICKET);
}
void DataManager::SaveTicketLastRegen(DateTime time) {
    SaveDate("TICKETLAST_REGEN", time);
}
DateTime DataManager::GetTicketLastRegen() {
    // Follows the same rule as energy, but under its own key, so the two clocks run independently.
    return LoadDateOrStoreNow("TICKETLAST_REGEN");
}
void DataManager::DeleteTicketLastRegen() {
    DeleteKey("TICKETLAST_REGEN");
}

// --- tutorial variables -------------------------------------------------------------------------

void DataManager::SaveVariable(const Variable& variable) {
    SaveRecord(VARIABLE_KEY + variable.name, variable);
}
Variable DataManager::GetVariable(const Variable& variable) {
    // The argument plays two parts: its name selects the record, and the whole of it is returned
    // when nothing usable is stored. Callers pass the variable with its starting value.
    return LoadRecord(VARIABLE_KEY + variable.name, variable);
}
void DataManager::DeleteVariables(const Variable& variable) {
    DeleteKey(VARIABLE_KEY + variable.name);
}
void DataManager::DeleteVariables(const std::string& name, const std::string& /*value*/) {
    DeleteKey(VARIABLE_KEY + name);
}

// --- quick loot ---------------------------------------------------------------------------------

void DataManager::SaveQuicklootEndCooldown(DateTime cooldownEndTime, int chapterNum, int stageNum) {
    SaveDate(Key("QUICKLOOTCD", chapterNum, stageNum), cooldownEndTime);
}
DateTime DataManager::GetQuicklootEndCooldown(int chapterNum, int stageNum) {
    return LoadDate(Key("QUICKLOOTCD", chapterNum, stageNum));
}
DateTime DataManager::GetQuicklootEndCooldown(int stageNum) {
    return LoadDate(Key("QUICKLOOTCD", stageNum));
}
void DataManager::DeleteAutoLootCoolDown() {
    // Covers the stages the story list names now. A cooldown saved for a stage that has since left
    // the list stays in the store.
    ForEachStoryStage([](int ch, int st) { DeleteKey(Key("QUICKLOOTCD", ch, st)); });
}
void DataManager::SaveAutolootStart(DateTime start) {
    SaveDate(QUICKLOOT_KEY, start);
}
DateTime DataManager::GetAutolootStart() {
    return LoadDate(QUICKLOOT_KEY);
}
void DataManager::DeleteAutoLootStart() {
    DeleteKey(QUICKLOOT_KEY);
}
void DataManager::SaveAutolootItemIndex(int itemIndex, int chapter, int stage) {
    Store().SetInt(Key("QUICKLOOTINDEX", chapter, stage), itemIndex);
}
int DataManager::GetAutolootItemIndex(int chapter, int stage) {
    // A stage without a stored choice gives -1, which cannot be confused with the item at index 0.
    return Store().GetInt(Key("QUICKLOOTINDEX", chapter, stage), -1);
}
void DataManager::DeleteAutolootItemIndex(int chapter, int stage) {
    DeleteKey(Key("QUICKLOOTINDEX", chapter, stage));
}
void DataManager::DeleteAutotlootItemIndexes() {
    // Works like the cooldown delete above, and likewise depends on the story list being set.
    ForEachStoryStage([](int ch, int st) { DeleteKey(Key("QUICKLOOTINDEX", ch, st)); });
}
void DataManager::UnlockAutoLoot() {
    SetFlag("QUICKLOOTUNLOCK");
}
void DataManager::DeleteLootableItemIndexes() {
    DeleteKey("QUICKLOOTLOOTABLE_INDEXES");
}

// --- adverts and revives ------------------------------------------------------------------------

void DataManager::SaveAreaAdWatchStart(DateTime start) {
    SaveDate("ADSSTART", start);
}
DateTime DataManager::GetAreaAdWatchStart() {
    return LoadDate("ADSSTART");
}
void DataManager::DeleteAreaAdWatchStart() {
    DeleteKey("ADSSTART");
}
void DataManager::SaveGameOverAdWatchStart(DateTime start) {
    SaveDate("ADSGAMEOVER_START", start);
}
DateTime DataManager::GetGameOverAdWatchStart() {
    return LoadDate("ADSGAMEOVER_START");
}

// The count and the time of its change belong together: GetReviveCount uses the time to tell
// whether the count is still today's. Writing the count by another route would leave an old date,
// and the next read would reset it.
void DataManager::SetReviveCount(int count) {
    Store().SetInt("REVIVEcount", count);
    SaveDate("REVIVElastRevive", Clock::Now());
}
int DataManager::GetReviveCount() {
    DateTime last = LoadDate("REVIVElastRevive");
    // Compares calendar days, not elapsed hours: a count of 2 set at 23:50 reads as 0 at 00:10. A
    // missing date is the zero date and takes the same branch. The reset stamps today, so further
    // reads on that day return the stored count.
    if (last.Date() < Clock::Today()) {
        SetReviveCount(0);
        return 0;
    }
    return Store().GetInt("REVIVEcount", 0);
}

// --- draw streak --------------------------------------------------------------------------------

void DataManager::SaveLastGachaStreakDate(DateTime newDate) {
    SaveDate("STREAKLAST", newDate);
}
DateTime DataManager::GetLastGachaStreakDate() {
    return LoadDate("STREAKLAST");
}
void DataManager::SaveGachaStreak(int newStreak) {
    Store().SetInt("STREAKCOUNT", newStreak);
}
int DataManager::GetGachaStreak() {
    return Store().GetInt("STREAKCOUNT", 1);
}
void DataManager::MoveGachaStreakTime() {
    // Changes the count and leaves the streak date alone. As a missing count reads as 1, the first
    // call stores 2.
    SaveGachaStreak(GetGachaStreak() + 1);
}

// --- settings -----------------------------------------------------------------------------------

const char* DataManager::AudioTypeName(int audioType) {
    // The type arrives as a plain int, so both ends are checked before it indexes the table. Null
    // tells the callers to warn and stop.
    if (audioType < 0 || audioType >= static_cast<int>(kAudioTypeKeys.size())) return nullptr;
    // Key() reads this pointer as a C string, so entries of the table must end in a null
    // character.
    return kAudioTypeKeys[static_cast<std::size_t>(audioType)].data();
}
void DataManager::SaveAudioVolume(int audioType, float volume) {
    const char* name = AudioTypeName(audioType);
    if (!name) {
        engine::Log::Warning("SaveAudioVolume: unknown audio type " + std::to_string(audioType));
        return;
    }
    // The volume is stored as given, without clamping, so the caller has to keep it in range.
    Store().SetFloat(Key(SETTINGS_KEY, name), volume);
    Store().Checkpoint();
}
float DataManager::GetAudioVolume(int audioType) {
    const char* name = AudioTypeName(audioType);
    if (!name) {
        engine::Log::Warning("GetAudioVolume: unknown audio type " + std::to_string(audioType));
        // An unknown type gives the same value as a known one with no saved volume.
        return 1.0f;
    }
    return Store().GetFloat(Key(SETTINGS_KEY, name), 1.0f);
}
void DataManager::SaveMovementHand(int skillAlignment) {
    Store().SetInt("SETTINGSMOVEMENT_HAND", skillAlignment);
    Store().Checkpoint();
}
int DataManager::GetMovementHand() {
    return Store().GetInt("SETTINGSMOVEMENT_HAND", 0);
}
void DataManager::SaveLanguage(const std::string& language) {
    Store().SetString("SETTINGSLANGUAGE", language);
    Store().Checkpoint();
}
std::string DataManager::GetLanguage() {
    return Store().GetString("SETTINGSLANGUAGE", "");
}
void DataManager::SaveQualityLevel(int level) {
    Store().SetInt("SETTINGSQUALITY", level);
}
int DataManager::GetQualityLevel() {
    // With -1 the caller can tell "nothing chosen yet" from level 0.
    return Store().GetInt("SETTINGSQUALITY", -1);
}

// --- dispatch -----------------------------------------------------------------------------------

void DataManager::SaveDispatchInfo(const DispatchData& dispatchData) {
    // The key comes from the chapter index in the data, so a chapter holds one dispatch at a time
    // and a new one replaces the old.
    SaveRecord(Key(DISPATCH_KEY, dispatchData.chapterIndex), dispatchData);
}
std::optional<DispatchData> DataManager::LoadDispatchData(int chapterIndex) {
    std::string key = Key(DISPATCH_KEY, chapterIndex);
    // Checked here instead of in LoadRecord because the caller needs to know that no dispatch
    // exists, which a default record would hide. Text that does not parse also ends as nullopt.
    if (!Store().HasKey(key)) return std::nullopt;
    std::string text = Store().GetString(key);
    engine::Log::Info("Loaded dispatch json: " + text);
    return ParseRecord<DispatchData>(key, text);
}
void DataManager::DeleteDispatchData(int chapterIndex) {
    DeleteKey(Key(DISPATCH_KEY, chapterIndex));
}

// --- token shop files ---------------------------------------------------------------------------

void DataManager::SaveShopSaleIndexes(const std::vector<int>& indexes) {
    EnsureFolder(kShopFolder);
    LogWriteFailure(kShopIndexes, Folder().WriteIntArray(kShopIndexes, indexes));
}
std::vector<int> DataManager::GetShopSaleIndexes() {
    return ReadFileOr(kShopIndexes, std::vector<int>{},
                      [](auto& f, const std::string& p) { return f.ReadIntArray(p); });
}
void DataManager::SaveShopAvailablePurchase(int saleIndex, int availablePurchase) {
    EnsureFolder(kShopFolder);
    std::string file = ShopFile(saleIndex, "");
    LogWriteFailure(file, Folder().WriteInt(file, availablePurchase));
}
int DataManager::GetShopAvailablePurchase(int saleIndex) {
    // A sale without a file reads as 0 purchases available, so the stock has to be saved before
    // the sale is offered.
    return ReadFileOr(ShopFile(saleIndex, ""), 0, [](auto& f, const std::string& p) { return f.ReadInt(p); });
}
void DataManager::SetForcedRestocked(int saleIndex, bool isRestocked) {
    EnsureFolder(kShopFolder);
    std::string file = ShopFile(saleIndex, "_restock");
    LogWriteFailure(file, Folder().WriteBool(file, isRestocked));
}
bool DataManager::IsForcedRestocked(int saleIndex) {
    return ReadFileOr(ShopFile(saleIndex, "_restock"), false,
                      [](auto& f, const std::string& p) { return f.ReadBool(p); });
}
void DataManager::DeleteForcedRestocked(int saleIndex) {
    std::string file = ShopFile(saleIndex, "_restock");
    // A deleted mark reads as false, the same answer as a stored false. The test first lets this
    // be called when there is no file.
    if (Folder().Exists(file)) Folder().Delete(file);
}
void DataManager::SaveCurrentShopStart(DateTime date) {
    EnsureFolder(kShopFolder);
    LogWriteFailure(kShopStart, Folder().WriteDate(kShopStart, date));
}
DateTime DataManager::GetCurrentShopStart() {
    return ReadDateFile(kShopStart);
}

// --- premium shop files -------------------------------------------------------------------------

void DataManager::SaveCurrentFeaturedGacha(int index) {
    EnsureFolder(kPremiumShopFolder);
    // Index and time go into one file in one write, so the two getters below describe the same
    // choice. Saving the same index again still renews the time.
    LogWriteFailure(kFeatured, Folder().WriteIndexDate(kFeatured, {index, Clock::Now()}));
}
int DataManager::GetFeaturedGachaIndex() {
    auto v = ReadIndexDateFile(kFeatured);
    // Each getter reads the file anew, and -1 stands for no stored choice because 0 is a usable
    // index.
    return v ? v->index : -1;
}
DateTime DataManager::GetLastFeaturedGachaTime() {
    auto v = ReadIndexDateFile(kFeatured);
    return v ? v->date : DateTime();
}
void DataManager::MoveFeaturedGachaTime() {
    auto v = ReadIndexDateFile(kFeatured);
    if (!v) return;
    // Sets the stored time back by one day and keeps the index, so the current choice looks a day
    // older. With no readable file there is nothing to shift, and none is created.
    v->date = v->date.AddDays(-1);
    LogWriteFailure(kFeatured, Folder().WriteIndexDate(kFeatured, *v));
}
void DataManager::SaveCurrentRegularFeaturedGacha(int index) {
    EnsureFolder(kPremiumShopFolder);
    LogWriteFailure(kRegularFeatured, Folder().WriteIndexDate(kRegularFeatured, {index, Clock::Now()}));
}
int DataManager::GetRegularFeaturedGachaIndex() {
    auto v = ReadIndexDateFile(kRegularFeatured);
    return v ? v->index : -1;
}
void DataManager::SetFeaturedGachaPurchaseCount(int newCount, const std::string& stockKey) {
    auto file = StockFile(stockKey);
    // StockFile has already logged the refusal, so the count is dropped here without a second
    // line.
    if (!file) return;
    EnsureFolder(kPremiumShopFolder);
    LogWriteFailure(*file, Folder().WriteInt(*file, newCount));
}
int DataManager::GetFeaturedGachaPurchaseCount(const std::string& stockKey) {
    auto file = StockFile(stockKey);
    // A refused key reads as 0 purchases, just like a stock that has not been bought from.
    if (!file) return 0;
    return ReadFileOr(*file, 0, [](auto& f, const std::string& p) { return f.ReadInt(p); });
}
void DataManager::SaveFreeLootJarAcceptTime() {
    EnsureFolder(kPremiumShopFolder);
    LogWriteFailure(kFreeLootJar, Folder().WriteDate(kFreeLootJar, Clock::Now()));
}
DateTime DataManager::GetLastFreeLootJarAcceptTime() {
    // Before the first accept this is the zero date, so a wait measured from it has long passed.
    return ReadDateFile(kFreeLootJar);
}
void DataManager::DeleteFreeLootJarAcceptTime() {
    EnsureFolder(kPremiumShopFolder);
    if (Folder().Exists(kFreeLootJar)) Folder().Delete(kFreeLootJar);
}
