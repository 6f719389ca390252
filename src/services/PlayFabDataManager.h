#pragma once
#include <optional>
#include <vector>

#include "core/save/SaveRecords.h"
#include "engine/core/Event.h"

class LoadingWrapper;

// The online player-data service's facade. Its uploads and downloads do nothing; its imports,
// which no flow calls, write downloaded records into the local store and reload their owners:
// the inventory directly, the hub's managers through the events below.
class PlayFabDataManager {
public:
    static constexpr const char* CHARACTER_EXPORT_DATA_KEY = "CHAR_DATA";
    static constexpr const char* INVENTORY_EXPORT_DATA_KEY = "INV_DATA";
    static constexpr const char* STAGE_EXPORT_DATA_KEY = "STAGE_DATA";
    static constexpr const char* VARIABLE_EXPORT_DATA_KEY = "VAR_DATA";
    static constexpr const char* PET_EXPORT_DATA_KEY = "PET_DATA";
    static constexpr const char* ACHIEVEMENT_EXPORT_DATA_KEY = "ACHIEVEMENTS_DATA";
    static constexpr const char* OTHER_EXPORT_DATA_KEY = "OTHER_DATA";
    static constexpr int itemsPerCluster = 8;

    struct CharacterExportData {
        std::vector<CharacterData> charactersData;
    };
    struct InventoryExportData {
        std::vector<ItemData> itemsData;
    };
    struct ChapterExportData {
        int chapter = 0;
        bool unlocked = false;
        std::vector<StageSavedData> stagesSavedData;
    };
    struct VarialbleExportData {
        std::optional<std::vector<Variable>> variables;
    };
    struct PetExportData {
        std::optional<std::vector<PetEquipSlot>> equipSlots;
        std::optional<std::vector<PetData>> petsData;
    };
    struct AchievementsExportData {
        std::optional<std::vector<AchievementProgressData>> achievements;
    };
    struct OtherExportData {
        std::optional<std::vector<Variable>> variables;
    };

    // Uploads and downloads: nothing.
    static void SaveToPlayfab(const LoadingWrapper&) {}
    static void LoadFromPlayfab(const LoadingWrapper&) {}
    static void SaveCharacters(const LoadingWrapper&) {}
    static void LoadCharacters(const LoadingWrapper&) {}
    static void SaveInventory(const LoadingWrapper&) {}
    static void LoadInventory(const LoadingWrapper&) {}
    static void SaveStagesDataCluster1(const LoadingWrapper&) {}
    static void LoadStageDataCluster1(const LoadingWrapper&) {}
    static void SaveVariables(const LoadingWrapper&) {}
    static void LoadVariables(const LoadingWrapper&) {}
    static void SavePetsData(const LoadingWrapper&) {}
    static void LoadPetsData(const LoadingWrapper&) {}
    static void SaveAchievementsCluster(const LoadingWrapper&) {}
    static void LoadAchievementsData(const LoadingWrapper&) {}
    static void SaveOtherData(const LoadingWrapper&) {}
    static void LoadOtherData(const LoadingWrapper&) {}
    static void CheckEnergy() {}

    // --- What an import tells the owners of its records ---
    // The hub's managers join when their code loads, with static functions that act on the
    // manager of the moment (none: nothing), so the data wipe leaves the lists alone. Listeners
    // run in the order they joined (the hub's, at load, first); an import runs its steps in this
    // order:
    //   klonders: the records are written, then CharactersImported (hub/CharacterManager reloads
    //     the roster);
    //   stages: the chapter's unlock through the StoryChapterUnlock answer (hub/ChapterManager),
    //     then the stage records are written, then StagesImported (hub/ChapterManager reloads
    //     every chapter's stages).
    static engine::Event<>& CharactersImported();
    static engine::Event<>& StagesImported();
    // Unlocks story chapter `chapterNumber` and answers whether there was one to unlock. Without
    // an answer (no hub) there is none.
    using StoryChapterUnlock = bool (*)(int chapterNumber);
    // Names the answer (replacing an earlier one). Returns true so that it can initialise a static.
    static bool SetStoryChapterUnlock(StoryChapterUnlock unlock);

    // Imports.
    // Each unlocked klonder record, then the roster reloads.
    static void SaveCharactersDataToLocal(const CharacterExportData& data);
    // Each item record with a count above 0, then the inventory reloads.
    static void SaveInventoryDataToLocal(const InventoryExportData& data);
    // The chapter's unlock when set, and each stage record with a normal star, as story stages;
    // then the chapters reload.
    static void SaveStageDataToLocal(const ChapterExportData& data);
    static void SaveVariablesToLocal(const VarialbleExportData& data);
    // Each equip slot, then each unlocked pet as unlocked with its level.
    static void SavePetsDataToLocal(const PetExportData& data);
    static void SaveAchievementsToLocal(const AchievementsExportData& data);
    // Each variable as an integer preference: key = name, value = the value text as an integer.
    // Only the game's own keys are written (IsImportableOtherKey); another key, or text that is not
    // a whole number, is skipped with a log line.
    static void SaveOtherDataToLocal(const OtherExportData& data);
    static bool IsImportableOtherKey(const std::string& key);
};
