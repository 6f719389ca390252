#pragma once
#include <string>
#include <vector>

#include "core/items/InventoryItem.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "platform/DateTime.h"

class StageInfo;
namespace engine {
class DataRegistry;
}

// The quick-loot picker's design data, data/progression/auto_loot.json:
//
//   { "lootableItems": [ item ids ], "capsRate": 60, "orbsRate": 20, "petsRate": 20,
//     "unlockDropRate": 0.9, "completeStageRequirement": "<stage id>" }
//
// A stage's stored pick is a position in lootableItems: entries are only ever added at the end.
struct AutoLootData {
    static constexpr const char* kType = "autoLoot";
    static constexpr const char* kId = "autoLoot";

    std::vector<int> lootableItems;
    float capsRate = 60, orbsRate = 20, petsRate = 20;
    float unlockDropRate = 0.9f;
    std::string completeStageRequirement;

    static void Register(engine::DataRegistry& registry);
    static const AutoLootData* Find(const engine::DataRegistry& registry);
};

// Picks the item a story stage offers as quick loot, once a calendar day a stage: a weighted draw
// over the kinds the stage lists (tokens 60, orbs 20, pet food 20), then one item of the chosen
// kind, an item whose owner (klonder or pet) is unlocked weighing unlockDropRate and any other
// 1 - unlockDropRate. The first pick asked on a new day clears every stage's stored pick.
class AutoLootManager : public engine::Component {
public:
    static engine::FirstInstance<AutoLootManager> instance;

    struct Entry {
        int index = 0;  // into lootableItems
        float weight = 0;
    };

    platform::DateTime autoLootStart;           // start of the current pick day
    std::vector<InventoryItem*> lootableItems;  // a pick is an index into it
    std::vector<Entry> capsDropList, orbsDropList, petsDropList;
    float unlockDropRate = 0.9f;
    float capsRate = 60;  // TANSAN: klonder tokens
    float orbsRate = 20;  // ORB
    float petsRate = 20;  // PET: pet food
    // Its EASY completed opens quick loot; none: open.
    const StageInfo* completeStageRequirement = nullptr;
    // Takes the design data (the items from the inventory's catalogue list).
    void TakeData(const AutoLootData& data, const std::vector<InventoryItem*>& catalogue);

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    // Loads the day's start and builds the tables.
    void Start() override;
    void OnDestroy() override;

    bool featureUnlocked() const;
    // The live picker's featureUnlocked; false without one (nothing to offer).
    static bool FeatureUnlocked();

    // Today's pick of the stage (drawn when it has none, on a new day, or when forced). None when
    // no listed kind has an item to offer.
    InventoryItem* GetRandomAutoloot(const std::vector<InventoryItem::CurrencyType>& currencyTypes,
                                     int chapter, int stage, bool forceRerandom);
    // One weighted draw as an index into lootableItems; -1 when the drawn kind has no item.
    int GetRandomIndexByType(const std::vector<InventoryItem::CurrencyType>& currencyTypes) const;
    // The calendar date of autoLootStart is today's.
    bool IsSameDay() const;
    // Rebuilds the tables, for callers that changed what is unlocked.
    void Init() { InitializeLootsGroup(); }
    void InitializeLootsGroup();
    static bool IsCapUnlocked(const InventoryItem& token);
    static bool IsOrbUnlocked(const InventoryItem& orb);
    static bool IsPetUnlocked(const InventoryItem& petToken);

private:
    float KindRate(InventoryItem::CurrencyType type) const;
    const std::vector<Entry>* Table(InventoryItem::CurrencyType type) const;
    int DrawAndStore(const std::vector<InventoryItem::CurrencyType>& currencyTypes, int chapter, int stage);
};
