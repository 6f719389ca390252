#include "services/PlayFabDataManager.h"

#include <charconv>
#include <numeric>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "engine/util/Log.h"

namespace {

PlayFabDataManager::StoryChapterUnlock& ChapterUnlock() {
    static PlayFabDataManager::StoryChapterUnlock unlock = nullptr;
    return unlock;
}

}  // namespace

engine::Event<>& PlayFabDataManager::CharactersImported() {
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
    for (const CharacterData& character : data.charactersData)
        if (character.unlocked) DataManager::SaveCharacterData(character.id, character);
    CharactersImported().Invoke();
}

void PlayFabDataManager::SaveInventoryDataToLocal(const InventoryExportData& data) {
    for (const ItemData& item : data.itemsData)
        if (item.count > 0) DataManager::SaveItemRecord(item.id, item);
    if (Inventory::instance) Inventory::instance->LoadInventory();
}

void PlayFabDataManager::SaveStageDataToLocal(const ChapterExportData& data) {
    if (data.unlocked) {
        const StoryChapterUnlock unlock = ChapterUnlock();
        if (!unlock || !unlock(data.chapter))
            engine::Log::Warning("PlayFabDataManager: no story chapter " + std::to_string(data.chapter) +
                                 " to unlock");
    }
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
    if (data.equipSlots)
        for (std::size_t i = 0; i < data.equipSlots->size(); ++i)
            DataManager::SavePetEquipSlotInfo((*data.equipSlots)[i], static_cast<int>(i));
    if (data.petsData)
        for (const PetData& pet : *data.petsData)
            if (pet.unlocked) DataManager::SavePetData(pet.id, PetData{pet.id, 1, pet.level});
}

void PlayFabDataManager::SaveAchievementsToLocal(const AchievementsExportData& data) {
    if (!data.achievements) return;
    for (const AchievementProgressData& progress : *data.achievements)
        DataManager::SaveAchievementProgress(progress);
}

void PlayFabDataManager::SaveOtherDataToLocal(const OtherExportData& data) {
    if (!data.variables) return;
    for (const Variable& variable : *data.variables) {
        int value = 0;
        const char* first = variable.value.data();
        const char* last = first + variable.value.size();
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last || variable.name.empty()) {
            engine::Log::Warning("PlayFabDataManager: \"" + variable.name + "\" = \"" + variable.value +
                                 "\" is not a whole number; not imported");
            continue;
        }
        DataManager::Store().SetInt(variable.name, value);
    }
}
