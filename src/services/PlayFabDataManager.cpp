/*
 * Writes downloaded records into the local save through DataManager, one import method for each
 * kind of record. Klonders, items and stages also have owners that hold them in memory, so those
 * imports signal a reload once the records are written; reversing that order would reload the old
 * data. An import deletes nothing: a record it skips keeps its local value.
 */
#include "services/PlayFabDataManager.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <set>
#include <string_view>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/GlobalConstants.h"
#include "engine/util/Log.h"

namespace {

PlayFabDataManager::StoryChapterUnlock& ChapterUnlock() {
    // Being local to the function, the pointer is ready on first use, so a static initialiser
    // elsewhere can register its function before this file's own statics are set up.
    static PlayFabDataManager::StoryChapterUnlock unlock = nullptr;
    return unlock;
}

}  // namespace

engine::Event<>& PlayFabDataManager::CharactersImported() {
    // Constructed on the first call, so listeners can join during static initialisation in
    // whatever order the files load.
    static engine::Event<> imported;
    return imported;
}

engine::Event<>& PlayFabDataManager::StagesImported() {
    static engine::Event<> imported;
    return imported;
}

bool PlayFabDataManager::SetStoryChapterUnlock(StoryChapterUnlock unlock) {
    ChapterUnlock() = unlock;
    return true;
}

void PlayFabDataManager::SaveCharactersDataToLocal(const CharacterExportData& data) {
    // A klonder that is locked in the download is skipped, so it cannot overwrite one already
    // unlocked here.
    for (const CharacterData& character : data.charactersData)
        if (character.unlocked) DataManager::SaveCharacterData(character.id, character);
    CharactersImported().Invoke();
}

void PlayFabDataManager::SaveInventoryDataToLocal(const InventoryExportData& data) {
    // A downloaded count of 0 is not written: a local stack of 5 stays 5. The records are saved
    // even when there is no inventory to reload.
    for (const ItemData& item : data.itemsData)
        if (item.count > 0) DataManager::SaveItemRecord(item.id, item);
    if (Inventory::instance) Inventory::instance->LoadInventory();
}

void PlayFabDataManager::SaveStageDataToLocal(const ChapterExportData& data) {
    if (data.unlocked) {
        const StoryChapterUnlock unlock = ChapterUnlock();
        // A missing function and a false answer end in the same warning, and neither stops the
        // stage records below from being imported.
        if (!unlock || !unlock(data.chapter))
            engine::Log::Warning("PlayFabDataManager: no story chapter " + std::to_string(data.chapter) +
                                 " to unlock");
    }
    // The stars are summed: 1, 0, 0 gives 1 and the stage is written, while all zeros or an empty
    // list gives 0 and leaves the local record alone.
    for (const StageSavedData& stage : data.stagesSavedData)
        if (std::accumulate(stage.normalStars.begin(), stage.normalStars.end(), 0) > 0)
            DataManager::SaveStage(stage.chapterNum, stage.stageNum, false, stage);
    StagesImported().Invoke();
}

void PlayFabDataManager::SaveVariablesToLocal(const VarialbleExportData& data) {
    if (!data.variables) return;
    for (const Variable& variable : *data.variables) DataManager::SaveVariable(variable);
}

void PlayFabDataManager::SavePetsDataToLocal(const PetExportData& data) {
    // The position in the list is the slot number, so the order of the entries matters. Slots and
    // pets are independent: either list may be absent.
    if (data.equipSlots)
        for (std::size_t i = 0; i < data.equipSlots->size(); ++i)
            DataManager::SavePetEquipSlotInfo((*data.equipSlots)[i], static_cast<int>(i));
    // Only the id and level are taken from the download; the record is built anew with 1 as its
    // unlocked value.
    if (data.petsData)
        for (const PetData& pet : *data.petsData)
            if (pet.unlocked) DataManager::SavePetData(pet.id, PetData{pet.id, 1, pet.level});
}

void PlayFabDataManager::SaveAchievementsToLocal(const AchievementsExportData& data) {
    if (!data.achievements) return;
    for (const AchievementProgressData& progress : *data.achievements)
        DataManager::SaveAchievementProgress(progress);
}

bool PlayFabDataManager::IsImportableOtherKey(const std::string& key) {
    // The game's own whole-number keys that no other import writes: the flags, counters and
    // choices of its save records. Record keys (klonders, stages, items, ...) hold JSON and come
    // through their own imports.
    static const std::set<std::string, std::less<>> kKeys = {
        "rate",
        "FTUX",
        "First Play",
        GlobalConstants::STAGE_COMPLETED_FLAG_KEY,
        "LAST_GAME_MODE",
        "STAGEGLOBAL_CHARACTER",
        DataManager::ENERGY_KEY,
        DataManager::TICKET_KEY,
        "STREAKCOUNT",
        "REVIVEcount",
        "PETSselected",
        "PETSunlockslot",
        "QUESTDAILY_UNLOCKED",
        "QUICKLOOTUNLOCK",
        "SETTINGSMOVEMENT_HAND",
        "SETTINGSQUALITY",
    };
    if (kKeys.count(key)) return true;
    // A move's unlock: "MOVE" and the move's name.
    const std::string_view prefix = DataManager::MOVE_KEY;
    // A bare prefix must be refused here, because all_of below is true for an empty range. With
    // the prefix "MOVE", "MOVEDASH_2" passes and "MOVEdash" does not.
    if (key.size() <= prefix.size() || key.compare(0, prefix.size(), prefix) != 0) return false;
    return std::all_of(key.begin() + static_cast<std::ptrdiff_t>(prefix.size()), key.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; });
}

void PlayFabDataManager::SaveOtherDataToLocal(const OtherExportData& data) {
    if (!data.variables) return;
    for (const Variable& variable : *data.variables) {
        if (!IsImportableOtherKey(variable.name)) {
            engine::Log::Warning("PlayFabDataManager: \"" + variable.name +
                                 "\" is not a key the game stores; not imported");
            continue;
        }
        int value = 0;
        const char* first = variable.value.data();
        const char* last = first + variable.value.size();
        const auto [end, error] = std::from_chars(first, last, value);
        // The whole text must be one int: "-5" is accepted, "12abc" stops before the end,
        // "3000000000" is out of range, and empty text or a leading space or plus sign fails to
        // parse. A refused entry does not stop the ones after it.
        if (error != std::errc() || end != last || variable.name.empty()) {
            engine::Log::Warning("PlayFabDataManager: \"" + variable.name + "\" = \"" + variable.value +
                                 "\" is not a whole number; not imported");
            continue;
        }
        DataManager::Store().SetInt(variable.name, value);
    }
}
