/*
 * Works out what one opening of a jar gives. GetLoots first settles how many draws each table
 * gets, then rebuilds the token table from the current unlock states, and at last draws tokens,
 * pet foods and orbs in that order. Coins and gems are fixed amounts that the caller fetches
 * apart, through GetGold and GetGem.
 */
#include "economy/LootJar.h"

#include <algorithm>

#include "core/items/Inventory.h"
#include "core/items/TokenItem.h"
#include "economy/PremiumItem.h"
#include "engine/util/Random.h"
#include "hub/CharacterSelectData.h"

void LootJar::OnPurchase(int count) {
    InventoryItem::OnPurchase(count);
}

bool LootJar::IsTokenUnlocked(const InventoryItem* item) {
    const auto* token = dynamic_cast<const TokenItem*>(item);
    if (!token || !token->characterData) return false;
    // The roster's record mirrors the saved one (loaded at start, written with every unlock), and
    // reading it spares a parse of the saved record for every row of every opening.
    return token->characterData->alwaysUnlocked || token->characterData->data.unlocked;
}

// A count of 3 with a maximum of 5 gives 3 or 4; a count of 1 with a maximum of 0 gives 1. Sorting
// the two lets a maximum below the count still form a valid range.
int LootJar::DrawCount(int count, int maxCount) {
    if (maxCount <= 0) return count;
    const int low = std::min(count, maxCount), high = std::max(count, maxCount);
    return engine::Random::Range(low, high);
}

void LootJar::InitializeTokens() {
    generatedTokenDropList = DropRateList();
    generatedTokenDropList.dropRates.reserve(tokens.dropRates.size() + customTokenDrops.size());
    // Works on a copy, so the source rows keep their rates and the weighting does not build up
    // from one opening to the next. With a share of 0.9, a rate of 10 becomes 9 for an unlocked
    // klonder and about 1 for a locked one.
    auto add = [this](const DropRate& row) {
        DropRate weighted = row;
        weighted.remoteKey.clear();
        weighted.dropRate =
            row.dropRate *
            (IsTokenUnlocked(row.inventoryItem) ? unlockedLockedTokenRate : 1.0f - unlockedLockedTokenRate);
        generatedTokenDropList.dropRates.push_back(weighted);
    };
    for (const DropRate& row : tokens.dropRates) add(row);
    for (const CustomDropRate& custom : customTokenDrops)
        if (!custom.counterPartItem || !custom.counterPartItem->IsActive()) add(custom.dropRate);
    generatedTokenDropList.availableNonReplacing = true;
    generatedTokenDropList.SetTotalAsMaxRate();
}

std::vector<ItemAmountPair::Ptr> LootJar::GetLoots(int tokenDecrease, int petsDecrease, int orbsDecrease) {
    auto draws = [](int count, int maxCount, int decrease) {
        const int n = DrawCount(count, maxCount);
        // Three draws less 2 leave 1, and less 5 leave 0. The inner max keeps the upper bound from
        // falling below 0, which std::clamp does not allow.
        return std::clamp(n - decrease, 0, std::max(n, 0));
    };
    const int tokenDraws = draws(tokenCount, maxTokenCount, tokenDecrease);
    const int petDraws = draws(petFoodCount, maxPetFoodCount, petsDecrease);
    const int orbDraws = draws(orbCount, maxOrbCount, orbsDecrease);
    InitializeTokens();
    std::vector<ItemAmountPair::Ptr> loots = generatedTokenDropList.GetRandomItems(tokenDraws);
    loots = ItemAmountPair::ExtendItems(loots, petFoods.GetRandomItems(petDraws));
    return ItemAmountPair::ExtendItems(loots, orbs.GetRandomItems(orbDraws));
}

ItemAmountPair::Ptr LootJar::GetGold() const {
    InventoryItem* coins = Inventory::instance ? Inventory::instance->GetItem(Inventory::COIN_ID) : nullptr;
    return ItemAmountPair::Make(coins, goldCount);
}

ItemAmountPair::Ptr LootJar::GetGem() const {
    InventoryItem* gems = Inventory::instance ? Inventory::instance->GetItem(Inventory::GEM_ID) : nullptr;
    return ItemAmountPair::Make(gems, gemCount);
}

void LootJar::TestGetLoots() {
    // The cast rounds down and the locked table gets the remainder: 5 tokens at 0.9 split into 4
    // and 1.
    const int unlocked = static_cast<int>(static_cast<float>(tokenCount) * unlockedLockedTokenRate);
    unlockedCharacterTokens.GetRandomItems(unlocked);
    lockedCharacterTokens.GetRandomItems(tokenCount - unlocked);
    petFoods.GetRandomItems(petFoodCount);
    orbs.GetRandomItems(orbCount);
}
