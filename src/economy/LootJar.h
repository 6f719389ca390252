#pragma once
#include <vector>

#include "core/items/InventoryItem.h"
#include "core/items/ItemAmountPair.h"
#include "economy/DropRateList.h"

class CharacterSelectData;
class PremiumItem;

// An extra token row tied to a premium offer: left out of the jar while that offer runs.
struct CustomDropRate {
    DropRate dropRate;  // its item is a TokenItem
    PremiumItem* counterPartItem = nullptr;
};

// What one opening of a draw gives: klonder tokens, pet foods and orbs drawn from its tables, and
// fixed coins and gems. Design data (a "lootjar" item of data/items.json).
class LootJar : public InventoryItem {
public:
    DropRateList tokens;  // rows of TokenItems
    std::vector<CustomDropRate> customTokenDrops;
    DropRateList generatedTokenDropList;                          // rebuilt at every opening
    DropRateList unlockedCharacterTokens, lockedCharacterTokens;  // the test routine's only
    std::vector<CharacterSelectData*> capsFromUnlocked;
    DropRateList petFoods, orbs;
    float unlockedLockedTokenRate = 0.9f;  // weight share kept by tokens of unlocked klonders
    int tokenCount = 0, maxTokenCount = 0;
    int petFoodCount = 0, maxPetFoodCount = 0;
    int orbCount = 0, maxOrbCount = 0;
    int goldCount = 0, maxGoldCount = 0;  // the maxima are not used
    int gemCount = 0, maxGemCount = 0;

    void OnPurchase(int count) override;

    // The random part of an opening: tokens, then pet foods, then orbs (equal items merge within
    // one table, not across). Each decrease takes that many draws off, down to none.
    std::vector<ItemAmountPair::Ptr> GetLoots(int tokenDecrease, int petsDecrease, int orbsDecrease);
    // A non-replacing table of `tokens` (and the custom rows whose offer is not running), each
    // weighted by unlockedLockedTokenRate for a klonder the player has, by the rest for one not.
    void InitializeTokens();
    // Coins (item 1) and gems (item 0) of the inventory's catalogue; none without one.
    ItemAmountPair::Ptr GetGold() const;
    ItemAmountPair::Ptr GetGem() const;
    // Draws a tokenCount split from the unlocked and locked test tables; the result is dropped.
    void TestGetLoots();

    // Whether the klonder of a token row counts as unlocked (a row without a klonder: locked).
    static bool IsTokenUnlocked(const InventoryItem* item);
    // The number of draws for a base count and a maximum: uniform from the lower to the higher,
    // the higher excluded; the base when the maximum is 0 or less.
    static int DrawCount(int count, int maxCount);
};
