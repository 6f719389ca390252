#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The plain records the save store keeps as JSON objects, fields in their stored order.
// A reader leaves any missing field at the default written here.

// A klonder's progress ("CHARACTERS" + id).
struct CharacterData {
    int id = 0;
    std::string characterName;
    bool unlocked = false;
    int currentLevel = 0;
    int currentLevelCap = 0;
    bool operator==(const CharacterData&) const = default;
};

// A pet ("PETS" + id); `unlocked` is stored as 0 or 1.
struct PetData {
    int id = 0;
    int unlocked = 0;
    int level = 0;
    bool operator==(const PetData&) const = default;
};

// One current daily quest ("QUESTDAILY" + slot).
struct DailyQuestProgressData {
    int currentValue = 0;
    bool claimed = false;
    bool operator==(const DailyQuestProgressData&) const = default;
};

// An int list wrapped in a record ("QUESTDAILY_INDEXES").
struct IntArray {
    std::vector<int> array;
    bool operator==(const IntArray&) const = default;
};

// One achievement tier ("ACHIEVEMENT" + id).
struct AchievementProgressData {
    int id = 0;
    int currentValue = 0;
    bool isClaimed = false;
    bool operator==(const AchievementProgressData&) const = default;
};

// A stage's stars ("STAGE"/"STAGEE" + chapter + "_" + stage): 3 entries each, 1 for a star won,
// in the order stage cleared, cleared in under 3 minutes, cleared without a revive.
struct StageSavedData {
    int chapterNum = 0;
    int stageNum = 0;
    std::vector<int> normalStars;
    std::vector<int> hardStars;
    bool operator==(const StageSavedData&) const = default;
};

// An owned item count ("INVENTORY" + id).
struct ItemData {
    int id = 0;
    int count = 0;
    bool operator==(const ItemData&) const = default;
};

// A tutorial variable ("VARIABLE" + name).
struct Variable {
    std::string name;
    std::string value;
    bool operator==(const Variable&) const = default;
};
