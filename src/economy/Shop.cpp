/*
 * Runs a shop whose sale changes at set hours. At the start LoadOrReset takes up the stored sale
 * if its period still runs, and otherwise Reset draws a new one. Both fill currentSale with copies
 * of allItems entries, while DataManager keeps the entry indexes, purchases left and restock marks
 * by slot. The period start must be saved before GetNextResetTime, which reads it back. Buying and
 * restocking need a reference to an element of currentSale itself, because the slot is found by
 * address.
 */
#include "economy/Shop.h"

#include <algorithm>
#include <string>

#include "core/items/Inventory.h"
#include "core/items/InventoryItem.h"
#include "core/rules/Misc.h"
#include "core/save/DataManager.h"
#include "engine/util/Log.h"
#include "hub/StageInfo.h"
#include "progression/DailyQuestManager.h"

engine::Ref<Shop> Shop::instance;

ShopItemStock& ShopItemStock::ToNewStock() {
    availablePurchase = maxPurchase;
    isForcedRestock = false;
    return *this;
}

InventoryItem* ShopItemStock::GetInventoryItem() const {
    return item ? item->inventoryItem : nullptr;
}

// After a forced restock the slot sells at its restocked price, until ToNewStock clears the mark.
const ItemAmountPair::Ptr& ShopItemStock::CurrentPurchaseCost() const {
    return isForcedRestock ? restockedPurchaseCost : purchaseCost;
}

// Just the easy level counts, and a shop with no required stage set stays locked.
bool Shop::isUnlocked() const {
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

void Shop::Awake() {
    instance = this;
}

void Shop::Start() {
    LoadOrReset();
}

void Shop::OnDestroy() {
    // Clears the pointer just when it is still this shop, so a newer one keeps its place.
    if (instance.get() == this) instance = nullptr;
}

// Counts from the stored period start, not from now, so the result may lie in the past;
// LoadOrReset takes that as an expired sale. The hours must be in ascending order, as the first
// later one wins. With 6 and 18, a start at 10:00 gives 18:00, and a start at 18:00 or 20:00 gives
// 06:00 the next day. Fractions work: 6.5 is 06:30.
platform::DateTime Shop::GetNextResetTime() const {
    const platform::DateTime start = DataManager::GetCurrentShopStart();
    engine::Log::Info("Start TIME " + start.ToString());
    const platform::DateTime midnight = start.Date();
    for (double hours : resetTimes) {
        const platform::DateTime candidate = midnight.AddHours(hours);
        if (candidate > start) {
            engine::Log::Info("Reset TIME " + candidate.ToString());
            return candidate;
        }
    }
    // Must come before front(), which needs a non-empty list.
    if (resetTimes.empty()) return platform::DateTime();
    // No hour left in the start's day: the period runs to the next day's first.
    const platform::DateTime next = midnight.AddDays(1).AddHours(resetTimes.front());
    engine::Log::Info("Reset TIME " + next.ToString());
    return next;
}

namespace {
std::string Joined(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}
}  // namespace

// One unusable entry rejects the whole stored sale, for example after the item list has become
// shorter.
bool Shop::IsValidSale(const std::vector<int>& indexes) const {
    return std::all_of(indexes.begin(), indexes.end(), [this](int i) { return IsUsableFixed(i); });
}

// The lower bound also turns away -1, which Reset uses to mark an open slot.
bool Shop::IsUsableFixed(int index) const {
    return index >= 0 && index < static_cast<int>(allItems.size()) &&
           allItems[static_cast<std::size_t>(index)].active;
}

void Shop::LoadOrReset() {
    resetTime = GetNextResetTime();
    const std::vector<int> stored = DataManager::GetShopSaleIndexes();
    if (resetTime > platform::Clock::Now() && IsValidSale(stored)) {
        // Comes before the stored counters are read, because MakeSale sets each slot to its full
        // stock and the loop then overwrites that.
        MakeSale(stored);
        for (std::size_t slot = 0; slot < currentSale.size(); ++slot) {
            currentSale[slot].availablePurchase =
                DataManager::GetShopAvailablePurchase(static_cast<int>(slot));
            currentSale[slot].isForcedRestock = DataManager::IsForcedRestocked(static_cast<int>(slot));
        }
        std::vector<int> left, restocked;
        for (std::size_t slot = 0; slot < currentSale.size(); ++slot) {
            left.push_back(currentSale[slot].availablePurchase);
            // Log lines number the slots from 1, the stored data from 0.
            if (currentSale[slot].isForcedRestock) restocked.push_back(static_cast<int>(slot) + 1);
        }
        engine::Log::Info("Token shop: the stored sale of entries " + Joined(stored) +
                          " goes on, purchases left " + Joined(left) +
                          (restocked.empty() ? "" : ", restocked slot " + Joined(restocked)));
        onSaleChanged.Invoke();
        return;
    }
    Reset();
}

// The indexes must be in range; they are not checked here. Clearing the list ends the life of the
// old slots, so references to them must not be kept across a new sale.
void Shop::MakeSale(const std::vector<int>& indexes) {
    currentSale.clear();
    for (int index : indexes) {
        // A copy: the slot's counters are its own.
        ShopItemStock stock = allItems[static_cast<std::size_t>(index)];
        currentSale.push_back(stock.ToNewStock());
    }
}

void Shop::StoreNewSale(const std::vector<int>& indexes) {
    engine::Log::Info("Token shop: a new sale of entries " + Joined(indexes));
    DataManager::SaveShopSaleIndexes(indexes);
    // Goes over the full slot count, not the size of the new sale, so a shorter sale leaves no old
    // restock mark behind.
    for (int slot = 0; slot < kSlotCount; ++slot) DataManager::DeleteForcedRestocked(slot);
    MakeSale(indexes);
    for (std::size_t slot = 0; slot < currentSale.size(); ++slot)
        DataManager::SaveShopAvailablePurchase(static_cast<int>(slot), currentSale[slot].availablePurchase);
    // Comes last, so listeners find the new slots complete and already stored.
    onSaleChanged.Invoke();
}

// Fixed entries keep their slots and random ones fill the rest. With fixed {4, -1, -1} and
// candidates {0, 2, 5}, two picks are wanted; picks {2, 0} are positions among the candidates, so
// the sale is {4, 5, 0}.
void Shop::Reset() {
    DataManager::SaveCurrentShopStart(platform::Clock::Now());
    resetTime = GetNextResetTime();

    std::vector<int> fixed(kSlotCount, -1);
    for (std::size_t slot = 0; slot < fixed.size() && slot < fixedItemIndexes.size(); ++slot)
        if (IsUsableFixed(fixedItemIndexes[slot])) fixed[slot] = fixedItemIndexes[slot];
    // Active entries but the last, and none that a fixed slot shows already.
    std::vector<int> candidates;
    for (int i = 0; i + 1 < static_cast<int>(allItems.size()); ++i)
        if (allItems[static_cast<std::size_t>(i)].active &&
            std::find(fixed.begin(), fixed.end(), i) == fixed.end())
            candidates.push_back(i);
    const int wanted = static_cast<int>(std::count(fixed.begin(), fixed.end(), -1));
    std::vector<int> picks = Misc::GetRandomIndexesNoRepeat(static_cast<int>(candidates.size()), wanted);

    std::vector<int> indexes;
    std::size_t next = 0;
    for (int slot : fixed) {
        if (slot >= 0)
            indexes.push_back(slot);
        else if (next < picks.size())
            indexes.push_back(candidates[static_cast<std::size_t>(picks[next++])]);
    }
    StoreNewSale(indexes);
}

// Starts a new period with set entries instead of random ones. Entries are checked for range but
// not for being active, unlike in Reset.
void Shop::SetTutorialItems() {
    DataManager::SaveCurrentShopStart(platform::Clock::Now());
    resetTime = GetNextResetTime();
    std::vector<int> indexes;
    for (int index : tutorialItemIndexes)
        if (index >= 0 && index < static_cast<int>(allItems.size())) indexes.push_back(index);
    // A fixed entry replaces the tutorial entry in the same slot but adds no slot: tutorial {1, 2,
    // 3} with fixed {7, -1} gives {7, 2, 3}.
    for (std::size_t slot = 0; slot < indexes.size() && slot < fixedItemIndexes.size(); ++slot)
        if (fixedItemIndexes[slot] >= 0 && fixedItemIndexes[slot] < static_cast<int>(allItems.size()))
            indexes[slot] = fixedItemIndexes[slot];
    StoreNewSale(indexes);
}

// Compares addresses, since two slots may hold equal values. A copy of a slot gives -1.
int Shop::GetItemStockIndex(const ShopItemStock& itemStock) const {
    for (std::size_t i = 0; i < currentSale.size(); ++i)
        if (&currentSale[i] == &itemStock) return static_cast<int>(i);
    return -1;
}

// One call uses up one purchase and takes one price, whatever the multiplier, which scales just
// what is received: an amount of 5 with multiplier 2 brings 10. When it returns false, nothing has
// changed.
bool Shop::BuyItemStock(ShopItemStock& itemStock, int multiplier, bool free) {
    const int slot = GetItemStockIndex(itemStock);
    if (slot < 0 || itemStock.availablePurchase <= 0) {
        engine::Log::Warning("Shop: slot " + std::to_string(slot) + " is sold out; nothing bought");
        return false;
    }
    Inventory* inventory = Inventory::instance.get();
    itemStock.availablePurchase -= 1;
    DataManager::SaveShopAvailablePurchase(slot, itemStock.availablePurchase);
    const ItemAmountPair::Ptr& cost = itemStock.CurrentPurchaseCost();
    if (!free && inventory && cost && cost->inventoryItem)
        inventory->AddItem(cost->inventoryItem, -cost->amount, false, true);
    if (itemStock.item && itemStock.item->inventoryItem) {
        const int amount = multiplier * itemStock.item->amount;
        if (inventory) inventory->AddItem(itemStock.item->inventoryItem, amount, false, true);
        itemStock.item->inventoryItem->OnPurchase(amount);
    }
    // Counts as one purchase for the quest, not as the number of items received.
    DailyQuestManager::RegisterEvent(DailyQuestManager::QuestEvent::PURCHASE_ITEM, 1, false);
    return true;
}

// Refills a slot of the current sale to its forced-restock stock, which is separate from
// maxPurchase, and switches it to the restocked price. Both the stock and the mark are stored, so
// LoadOrReset brings them back while the period runs.
void Shop::RestockItemStock(ShopItemStock& itemStock) {
    const int slot = GetItemStockIndex(itemStock);
    // A stock outside the current sale is neither refilled nor charged for.
    if (slot < 0) return;
    itemStock.isForcedRestock = true;
    itemStock.availablePurchase = itemStock.forcedRestockPurchase;
    DataManager::SaveShopAvailablePurchase(slot, itemStock.availablePurchase);
    DataManager::SetForcedRestocked(slot, true);
    Inventory* inventory = Inventory::instance.get();
    if (inventory && itemStock.restockCost && itemStock.restockCost->inventoryItem)
        inventory->AddItem(itemStock.restockCost->inventoryItem, -itemStock.restockCost->amount, false, true);
}
