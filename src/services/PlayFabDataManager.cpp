#include "services/PlayFabDataManager.h"

#include <charconv>
#include <numeric>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "engine/util/Log.h"
#include "hub/ChapterInfo.h"
#include "hub/ChapterManager.h"
#include "hub/CharacterManager.h"

void PlayFabDataManager::SaveCharactersDataToLocal(const CharacterExportData& data) {
    for (const CharacterData& character : data.charactersData)
        if (character.unlocked) DataManager::SaveCharacterData(character.id, character);
    if (CharacterManager::instance) CharacterManager::instance->LoadCharactersData();
}

void PlayFabDataManager::SaveInventoryDataToLocal(const InventoryExportData& data) {
    for (const ItemData& item : data.itemsData)
        if (item.count > 0) DataManager::SaveItemRecord(item.id, item);
    if (Inventory::instance) Inventory::instance->LoadInventory();
}

void PlayFabDataManager::SaveStageDataToLocal(const ChapterExportData& data) {
    ChapterManager* chapters = ChapterManager::instance.get();
    if (data.unlocked) {
        const int index = data.chapter - 1;
        if (chapters && index >= 0 && static_cast<std::size_t>(index) < chapters->storyChapters.size() &&
            chapters->storyChapters[static_cast<std::size_t>(index)])
            chapters->storyChapters[static_cast<std::size_t>(index)]->UnlockChapter();
        else
            engine::Log::Warning("PlayFabDataManager: no story chapter " + std::to_string(data.chapter) +
                                 " to unlock");
    }
    for (const StageSavedData& stage : data.stagesSavedData)
        if (std::accumulate(stage.normalStars.begin(), stage.normalStars.end(), 0) > 0)
            DataManager::SaveStage(stage.chapterNum, stage.stageNum, false, stage);
    if (chapters) chapters->LoadStagesData();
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
