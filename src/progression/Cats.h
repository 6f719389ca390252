#pragma once
#include <string>
#include <vector>

#include "combat/fighter/PetBonuses.h"
#include "core/rules/StatsGrowthCurve.h"
#include "engine/data/EnumNames.h"

class InventoryItem;
namespace engine {
class DataRegistry;
}

// The pets: their design records (read-only) and their run-time state, kept apart.
namespace Cats {

inline constexpr auto kComputationStatNames = engine::MakeEnumNames<ComputationStat>(
    "NORMAL_DMG_UP", "CHARGE_DMG_UP", "JUMP_DMG_UP", "BURST_DMG_UP", "STAMINA_REGEN_UP", "MANA_GAIN_UP",
    "CHARGE_COST_DOWN", "JUMP_COST_DOWN", "DODGE_COST_DOWN", "HP_UP", "DMG_UP", "MANA_ON_BEING_HIT",
    "NORMAL_HP_STEAL", "CHARGE_HP_STEAL", "JUMP_HP_STEAL", "BURST_HP_STEAL", "NORMAL_CRIT_RATE",
    "CHARGE_CRIT_RATE", "JUMP_CRIT_RATE", "BURST_CRIT_RATE", "HP", "DMG", "EFCT_UP", "WEAK_DOWN", "M_SPEED",
    "HP_STEAL", "CRIT_DMG", "CRIT_RATE", "ATTACK_SPEED");

// One stat of a pet: its value at level L is the curve's float value at L.
struct CatStatsGrowth {
    ComputationStat stat = ComputationStat::NORMAL_DMG_UP;
    StatsGrowthCurve curve;
    // The translation of the stat's name used as a term.
    std::string GetLocalizedSuffix() const;
};

// A pet's design record (data/progression/pets.json), numbered by its storage id ("PETS" + id).
struct CatRecord {
    static constexpr const char* kType = "pet";

    int id = 0;
    std::string petName;                // the name's term
    std::string catIcon;                // sprite id
    StatsGrowthCurve levelUpCostCurve;  // coins, by target level
    std::vector<CatStatsGrowth> stats;
    int fishType = -1;  // the pet's token item (pet food), an item id
    StatsGrowthCurve fishAmountRequiredCurve;
    bool initiallyUnlocked = false;
    // The stage figure: a sprite and an animator controller with the triggers "Follow" and "Idle".
    std::string figureSprite, figureAnimator;
};

// The pet list and its equip rules, from the same file:
//
//   { "cats": [ pet ids, in pet-index order ], "initialEquip": [ pet index of slot 0, ... ],
//     "petSlotCost": { "item": <id>, "amount": <n> }, "pets": [ pet records ] }
//
// The save stores pet indexes (positions in "cats"): entries are only ever added at the end.
struct CatSetup {
    static constexpr const char* kType = "petSetup";
    static constexpr const char* kId = "pets";

    std::vector<int> cats;
    std::vector<int> initialEquip;  // a fresh save's slots (-1: empty)
    int petSlotCostItem = 0;
    int petSlotCostAmount = 0;

    static void Register(engine::DataRegistry& registry);
    static const CatSetup* Find(const engine::DataRegistry& registry);
    // The records of `cats`, in order.
    static std::vector<const CatRecord*> Records(const engine::DataRegistry& registry);
};

// A pet as the run knows it: its record, its level and whether it is owned.
class Cat {
public:
    static constexpr int MAX_LEVEL = 30;
    static constexpr const char* possitiveColorHexCode = "#C3F478";
    static constexpr const char* neutralColorHexCode = "#FFFFFF";
    static constexpr const char* negativeColorHexCode = "#E45758";

    explicit Cat(const CatRecord& record) : data(&record) {}

    const CatRecord* data;
    int level = 0;
    bool unlocked = false;

    std::string GetLocalName() const;
    InventoryItem* FishItem() const;  // from the inventory; none without one
    int GetUnlockGoldRequired() const;
    int GetUnlockTokenRequired() const;
    int GetLevelUpGoldRequired() const;   // at level + 1
    int GetLevelUpTokenRequired() const;  // at level + 1
    // Tokens and coins suffice (never for an owned pet). With showNotif a shortage toasts
    // "NOT ENOUGH PET CAPS" (tokens) or "NOT ENOUGH GOLD" (coins).
    bool CanUnlock(bool showNotif) const;
    // Owned, below level 30, tokens and coins suffice; level 30 gets no toast.
    bool CanLevelUp(bool showNotif) const;
    bool HasNotif() const { return CanUnlock(false) || CanLevelUp(false); }
    // The sum of the pet's entries of that stat at its level.
    CatStatValue GetStat(ComputationStat statType) const;
    // One coloured line a stat entry, at level max(level, 1).
    std::string GetStyledInfo() const;
    static std::string CatStatToString(ComputationStat stat);
    // The colour of a stat value's sign: positive, zero or negative.
    static const char* SignColorHexCode(float value);
};

}  // namespace Cats
