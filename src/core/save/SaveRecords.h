#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

// The plain records the save store keeps as JSON objects. Each record lists its stored fields
// once, in Fields(): the key each is stored under and the member it holds, in the stored order.
// The store writes and reads every record through that list; a reader leaves any missing field
// at the default written here.

// One stored field of a record.
template <typename Record, typename Member>
struct SaveField {
    const char* name;
    Member Record::*member;
};
template <typename Record, typename Member>
SaveField(const char*, Member Record::*) -> SaveField<Record, Member>;

// A klonder's progress ("CHARACTERS" + id).
struct CharacterData {
    int id = 0;
    std::string characterName;
    bool unlocked = false;
    int currentLevel = 0;
    int currentLevelCap = 0;
    bool operator==(const CharacterData&) const = default;
    static constexpr auto Fields() {
        using R = CharacterData;
        return std::tuple{SaveField{"id", &R::id}, SaveField{"characterName", &R::characterName},
                          SaveField{"unlocked", &R::unlocked}, SaveField{"currentLevel", &R::currentLevel},
                          SaveField{"currentLevelCap", &R::currentLevelCap}};
    }
};

// A pet ("PETS" + id); `unlocked` is stored as 0 or 1.
struct PetData {
    int id = 0;
    int unlocked = 0;
    int level = 0;
    bool operator==(const PetData&) const = default;
    static constexpr auto Fields() {
        using R = PetData;
        return std::tuple{SaveField{"id", &R::id}, SaveField{"unlocked", &R::unlocked},
                          SaveField{"level", &R::level}};
    }
};

// One of the pets' three equip slots ("PETSequiped" + slot), `CatSystem::PetEquipSlot` to the
// pet system. A slot never saved reads as {-1, true}: empty and open.
struct PetEquipSlot {
    int petIndex = 0;  // position in the pet list, -1 = empty
    bool slotUnlocked = false;
    bool operator==(const PetEquipSlot&) const = default;
    static constexpr auto Fields() {
        using R = PetEquipSlot;
        return std::tuple{SaveField{"petIndex", &R::petIndex}, SaveField{"slotUnlocked", &R::slotUnlocked}};
    }
};

// One current daily quest ("QUESTDAILY" + slot).
struct DailyQuestProgressData {
    int currentValue = 0;
    bool claimed = false;
    bool operator==(const DailyQuestProgressData&) const = default;
    static constexpr auto Fields() {
        using R = DailyQuestProgressData;
        return std::tuple{SaveField{"currentValue", &R::currentValue}, SaveField{"claimed", &R::claimed}};
    }
};

// An int list wrapped in a record ("QUESTDAILY_INDEXES").
struct IntArray {
    std::vector<int> array;
    bool operator==(const IntArray&) const = default;
    static constexpr auto Fields() { return std::tuple{SaveField{"array", &IntArray::array}}; }
};

// One achievement tier ("ACHIEVEMENT" + id).
struct AchievementProgressData {
    int id = 0;
    int currentValue = 0;
    bool isClaimed = false;
    bool operator==(const AchievementProgressData&) const = default;
    static constexpr auto Fields() {
        using R = AchievementProgressData;
        return std::tuple{SaveField{"id", &R::id}, SaveField{"currentValue", &R::currentValue},
                          SaveField{"isClaimed", &R::isClaimed}};
    }
};

// A stage's stars ("STAGE"/"STAGEE" + chapter + "_" + stage): 3 entries each, 1 for a star won,
// in the order stage cleared, cleared in under 3 minutes, cleared without a revive.
struct StageSavedData {
    int chapterNum = 0;
    int stageNum = 0;
    std::vector<int> normalStars;
    std::vector<int> hardStars;
    bool operator==(const StageSavedData&) const = default;
    // The entries summed as stored (0 for an absent array).
    int CountNormalStars() const { return Clamp(Sum(normalStars)); }
    int CountHardStars() const { return Clamp(Sum(hardStars)); }
    int CountAllStars() const { return Clamp(Sum(normalStars) + Sum(hardStars)); }
    static long long Sum(const std::vector<int>& stars) {
        long long n = 0;
        for (int s : stars) n += s;
        return n;
    }
    static int Clamp(long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }
    static constexpr auto Fields() {
        using R = StageSavedData;
        return std::tuple{SaveField{"chapterNum", &R::chapterNum}, SaveField{"stageNum", &R::stageNum},
                          SaveField{"normalStars", &R::normalStars}, SaveField{"hardStars", &R::hardStars}};
    }
};

// An owned item count ("INVENTORY" + id).
struct ItemData {
    int id = 0;
    int count = 0;
    bool operator==(const ItemData&) const = default;
    static constexpr auto Fields() {
        using R = ItemData;
        return std::tuple{SaveField{"id", &R::id}, SaveField{"count", &R::count}};
    }
};

// A tutorial variable ("VARIABLE" + name).
struct Variable {
    std::string name;
    std::string value;
    bool operator==(const Variable&) const = default;
    static constexpr auto Fields() {
        using R = Variable;
        return std::tuple{SaveField{"name", &R::name}, SaveField{"value", &R::value}};
    }
};

// A chapter's running dispatch mission ("DISPATCH" + chapterIndex), `DispatchInfo::DispatchData`
// to the dispatch missions.
struct DispatchData {
    std::int64_t endDateTick = 0;  // tick count of the mission's end
    int characterIndex = 0;
    int chapterIndex = 0;
    bool success = false;
    bool operator==(const DispatchData&) const = default;
    static constexpr auto Fields() {
        using R = DispatchData;
        return std::tuple{SaveField{"endDateTick", &R::endDateTick},
                          SaveField{"characterIndex", &R::characterIndex},
                          SaveField{"chapterIndex", &R::chapterIndex}, SaveField{"success", &R::success}};
    }
};
