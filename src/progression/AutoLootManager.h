#pragma once
#include <map>
#include <utility>
#include <vector>

#include "core/items/InventoryItem.h"
#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"

class StageInfo;

// Picks the item a story stage offers as quick loot: a weighted draw over the kinds the stage
// lists (tokens 60, orbs 20, pet food 20), then one item of the chosen kind. A stage keeps its
// pick until a forced draw replaces it; the picks last for the run (no daily reset yet).
class AutoLootManager : public engine::Component {
public:
    static engine::FirstInstance<AutoLootManager> instance;

    // Every item quick loot may offer; a pick is an index into it.
    std::vector<InventoryItem*> lootableItems;
    float capsRate = 60;  // TANSAN: klonder tokens
    float orbsRate = 20;  // ORB
    float petsRate = 20;  // PET: pet food
    // Its EASY completed opens quick loot; none: open.
    const StageInfo* completeStageRequirement = nullptr;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;
    void OnDestroy() override;

    bool featureUnlocked() const;
    // The live picker's featureUnlocked; false without one (nothing to offer).
    static bool FeatureUnlocked();

    // The stage's pick, drawn when it has none or when forced. None when no listed kind has an
    // item to offer.
    InventoryItem* GetRandomAutoloot(const std::vector<InventoryItem::CurrencyType>& currencyTypes,
                                     int chapter, int stage, bool forceRerandom);
    // One weighted draw as an index into lootableItems; -1 when the drawn kind has no item.
    int GetRandomIndexByType(const std::vector<InventoryItem::CurrencyType>& currencyTypes) const;

private:
    float KindRate(InventoryItem::CurrencyType type) const;

    std::map<std::pair<int, int>, int> picks_;  // (chapter, stage) -> index
};
