/*
 * Holds the player's item amounts as shared pairs of catalogue item and amount, and keeps the
 * saved records in step with them. Start loads the amounts, schedules the repeating totals report
 * and then announces itself. Most changes go through AddItem, which updates the pair, saves it
 * unless temporary, and for currencies also refreshes the cached totals; AddCoins does the same
 * work on the coin pair directly. Other systems follow along through static events, so they need
 * no pointer to an inventory.
 */
#include "core/items/Inventory.h"

#include <cstdint>
#include <string>

#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "engine/util/Log.h"

using CurrencyType = InventoryItem::CurrencyType;

engine::FirstInstance<Inventory> Inventory::instance;

namespace {
// The constant exists for its initialiser, which registers the reload at program start. The
// callback may run while no inventory exists, hence the check.
const bool kReloadRegistered = SavedStateReload::Register("Inventory", [] {
    if (Inventory::instance) Inventory::instance->LoadInventory();
});

const char* kNullItem = "NULL ITEM CAN NOT BE ADDED!";

// Gold moved by a change: earned when positive, spent when negative, nothing when 0.
void ReportGold(int quantity, bool temporary) {
    if (quantity != 0) Inventory::GoldChanged().Invoke(quantity, temporary);
}

// Adds in 64 bits and clamps, because signed overflow is undefined: 2147483000 + 1000 gives
// 2147483647 and not a negative amount.
int SaturatingAdd(int a, int b) {
    long long sum = static_cast<long long>(a) + b;
    if (sum > INT32_MAX) return INT32_MAX;
    if (sum < INT32_MIN) return INT32_MIN;
    return static_cast<int>(sum);
}
}  // namespace

// This and the event getters below each return one function-local static, built on first use and
// shared by all, so listeners may join before any inventory exists.
Inventory::Notice& Inventory::ItemsChanged() {
    static Notice event;
    return event;
}
Inventory::Notice& Inventory::CurrencyChanged() {
    static Notice event;
    return event;
}
Inventory::GoldNotice& Inventory::GoldChanged() {
    static GoldNotice event;
    return event;
}
Inventory::Notice& Inventory::Saved() {
    static Notice event;
    return event;
}
Inventory::Notice& Inventory::Started() {
    static Notice event;
    return event;
}
Inventory::TotalsNotice& Inventory::TotalsDue() {
    static TotalsNotice event;
    return event;
}

void Inventory::Awake() {
    instance.Keep(this);
}

void Inventory::Start() {
    LoadInventory();
    TryAnalytics();
    // Comes last, so that listeners find the items loaded.
    Started().Invoke();
}

// --- changes ------------------------------------------------------------------------------------

void Inventory::AddItem(InventoryItem* item, int quantity, bool temporary, bool isAchievement) {
    if (!item) {
        engine::Log::Warning(kNullItem);
        return;
    }
    // A refused duplicate changes nothing, so it reports nothing either.
    if (!AddItemNonCurrency(item, quantity, temporary)) return;
    // These types have no cached total, and AddItemNonCurrency has already saved them and
    // refreshed the badges. Any other type goes on to the currency refresh.
    switch (item->currencyType) {
        case CurrencyType::NONE:
        case CurrencyType::TANSAN:
        case CurrencyType::ORB:
        case CurrencyType::PET:
            return;
        default:
            break;
    }
    // Only coins count as gold. Loading passes isAchievement as false, so saved coins are not
    // reported as newly earned.
    if (item->currencyType == CurrencyType::COIN && isAchievement) ReportGold(quantity, temporary);
    // Must come before RefreshHub, so that listeners reading gemsX or coinsX see the new totals.
    UpdateCurrencyReferences();
    RefreshHub();
}

bool Inventory::AddItemNonCurrency(InventoryItem* item, int quantity, bool temporary) {
    // Looked up by id, not by pointer, so that a different item with the same id is noticed below
    // instead of getting a second pair.
    auto pair = FindPairById(item->id);
    if (!pair) {
        pair = ItemAmountPair::Make(item, quantity);
        items.push_back(pair);
    } else if (pair->inventoryItem != item) {
        engine::Log::Error("Item id " + std::to_string(item->id) + " has duplicate. Original: " +
                           (pair->inventoryItem ? pair->inventoryItem->name : std::string("none")) +
                           ", Duplicate: " + item->name + ". Cannot add different item w/ same id.");
        return false;
    } else {
        pair->amount = SaturatingAdd(pair->amount, quantity);
    }
    RefreshBadges();
    // A temporary change stays in memory until the pair is next saved: 5 plus a temporary 3 is 8,
    // and a later lasting 1 saves the pair at 9.
    if (!temporary) SaveInventoryItem(*pair);
    return true;
}

void Inventory::AddGem(int amount, bool temporary) {
    AddItem(GetItem(GEM_ID), amount, temporary, true);
}

void Inventory::ConsumeGem(int amount, bool temporary) {
    // A spend is an addition of the negated amount. INT32_MIN has no positive counterpart in an
    // int, so it becomes INT32_MAX.
    AddItem(GetItem(GEM_ID), amount == INT32_MIN ? INT32_MAX : -amount, temporary, true);
}

void Inventory::ConsumeCoin(int amount, bool temporary) {
    AddItem(GetItem(COIN_ID), amount == INT32_MIN ? INT32_MAX : -amount, temporary, true);
}

void Inventory::AddCoins(int amount, bool temporary) {
    // Creates the coin pair if needed; the result is null only when the catalogue has no coin
    // item.
    auto pair = GetItemAmountPair(COIN_ID, true);
    if (!pair) {
        engine::Log::Warning(kNullItem);
        return;
    }
    pair->amount = SaturatingAdd(pair->amount, amount);
    // A negative amount is a spend, and is reported as one.
    ReportGold(amount, temporary);
    UpdateCurrencyReferences();
    RefreshHub();
    if (!temporary) SaveInventoryItem(*pair);
}

// --- look-ups -----------------------------------------------------------------------------------

InventoryItem* Inventory::GetItem(int id) const {
    for (auto* item : itemsList)
        if (item && item->id == id) return item;
    return nullptr;
}

// Compares ids, while FindPairByItem compares pointers. Both return the shared pair itself, so a
// change made through the result changes the inventory.
ItemAmountPair::Ptr Inventory::FindPairById(int id) const {
    for (const auto& pair : items)
        if (pair->inventoryItem && pair->inventoryItem->id == id) return pair;
    return nullptr;
}

ItemAmountPair::Ptr Inventory::FindPairByItem(const InventoryItem* item) const {
    if (!item) return nullptr;
    for (const auto& pair : items)
        if (pair->inventoryItem == item) return pair;
    return nullptr;
}

ItemAmountPair::Ptr Inventory::GetItemAmountPair(int id, bool createIfNull) {
    if (auto pair = FindPairById(id)) return pair;
    // Without creation the caller gets a detached pair, never null. It is not in items, so changes
    // to it are lost.
    if (!createIfNull) return std::make_shared<ItemAmountPair>();
    InventoryItem* item = GetItem(id);
    if (!item) {
        // A pair without an item would poison every later look-up and save.
        engine::Log::Warning("Item id " + std::to_string(id) + " is not in the catalogue; no pair created");
        return nullptr;
    }
    auto pair = ItemAmountPair::Make(item, 0);
    items.push_back(pair);
    return pair;
}

ItemAmountPair::Ptr Inventory::GetItemAmountPair(InventoryItem* item, bool createIfNull) {
    if (auto pair = FindPairByItem(item)) return pair;
    if (!createIfNull) return std::make_shared<ItemAmountPair>();
    if (!item) {
        engine::Log::Warning(kNullItem);
        return nullptr;
    }
    auto pair = ItemAmountPair::Make(item, 0);
    items.push_back(pair);
    return pair;
}

// A null item and one without a pair both count as 0.
int Inventory::GetItemCount(const InventoryItem* item) const {
    auto pair = FindPairByItem(item);
    return pair ? pair->amount : 0;
}

int Inventory::GetItemCountNonCurrency(const InventoryItem* item) const {
    return GetItemCount(item);
}

bool Inventory::HasItem(const InventoryItem* item) const {
    return GetItemCount(item) > 0;
}

bool Inventory::HasItem(const InventoryItem* item, int quantity) const {
    // A quantity of 0 is met even by an item that is not held, unlike in the overload above, which
    // needs at least 1.
    return GetItemCount(item) >= quantity;
}

int Inventory::GetListIndex(const InventoryItem* item) const {
    // The null check keeps a null argument from matching an empty catalogue slot.
    for (std::size_t i = 0; i < itemsList.size(); ++i)
        if (item && itemsList[i] == item) return static_cast<int>(i);
    return -1;
}

// --- refreshes ----------------------------------------------------------------------------------

void Inventory::UpdateCurrencyReferences() {
    // Creates missing pairs at 0. While loading, the first currency can create the other's pair
    // this way; that item's own turn then adds its saved count to the 0.
    auto gems = GetItemAmountPair(GEM_ID, true);
    auto coins = GetItemAmountPair(COIN_ID, true);
    gemsX = gems ? gems->amount : 0;
    coinsX = coins ? coins->amount : 0;
}

void Inventory::RefreshBadges() {
    ItemsChanged().Invoke();
}

void Inventory::RefreshHub() {
    CurrencyChanged().Invoke();
    RefreshBadges();
}

// --- load and save ------------------------------------------------------------------------------

void Inventory::LoadInventory() {
    // Needed because AddItem adds: reloading a saved 40 on top of a held 40 would give 80. Pairs
    // that callers still hold from before are no longer part of the inventory.
    items.clear();
    for (auto* item : itemsList) {
        if (!item) {
            engine::Log::Warning(kNullItem);
            continue;
        }
        ItemData data = DataManager::LoadItemData(item->id);
        AddItem(item, data.count, false, false);
    }
}

// Writes every pair and then fires Saved once; a single SaveInventoryItem fires nothing.
void Inventory::SaveInventory() {
    for (const auto& pair : items) SaveInventoryItem(*pair);
    Saved().Invoke();
}

void Inventory::SaveInventoryItem(const ItemAmountPair& itemAmountPair) {
    // The record is keyed by the item's id, so a pair without an item cannot be stored.
    if (!itemAmountPair.inventoryItem) return;
    DataManager::SaveItemRecord(itemAmountPair.inventoryItem->id, itemAmountPair.ToItemData());
}

void Inventory::ValidateItemIds() const {
    for (std::size_t i = 0; i < itemsList.size(); ++i) {
        if (!itemsList[i]) continue;
        // Starting at i + 1 compares each pair of slots once. The check ends at the first
        // duplicate, so run it again after correcting one.
        for (std::size_t j = i + 1; j < itemsList.size(); ++j) {
            if (!itemsList[j] || itemsList[j]->id != itemsList[i]->id) continue;
            engine::Log::Warning("Item id " + std::to_string(itemsList[i]->id) +
                                 " has duplicate. Original index: " + std::to_string(i) +
                                 ", Duplicate index: " + std::to_string(j) +
                                 ". Please change the id of the other item.");
            engine::Log::Warning("Recommended id: " + std::to_string(itemsList.size() + 1));
            return;
        }
    }
    engine::Log::Info("Validation complete. Item list is good.");
}

// --- currency reports ---------------------------------------------------------------------------

int Inventory::RepeatSeconds() const {
    if (analyticsRepeatSeconds > 0) return analyticsRepeatSeconds;
    engine::Log::Warning("Inventory: analyticsRepeatSeconds must be above 0; using 900");
    return 900;
}

int Inventory::AnalyticsDelaySeconds() const {
    double remaining = (analyticsCooldown - platform::Clock::Now()).TotalSeconds();
    // A time already past means no wait. A very long wait is capped before the cast, since
    // converting a double beyond int range is undefined; fractions are dropped, so 12.9 becomes
    // 12.
    if (remaining <= 0) return 0;
    return remaining >= INT32_MAX ? INT32_MAX : static_cast<int>(remaining);
}

void Inventory::TryAnalytics() {
    analyticsCooldown = DataManager::GetInventoryAnalyticsTime();
    // Ends an earlier schedule first, so that calling this again does not leave two repeats
    // running.
    CancelInvoke("SendAnalytics");
    InvokeRepeating("SendAnalytics", static_cast<float>(AnalyticsDelaySeconds()),
                    static_cast<float>(RepeatSeconds()));
}

void Inventory::SendAnalytics() {
    auto coins = GetItemAmountPair(COIN_ID, true);
    const int gold = coins ? coins->amount : 0;
    // The gem pair can be used without a null check because the lookup is made without creation.
    TotalsDue().Invoke(gold, GetItemAmountPair(GEM_ID, false)->amount);
    // The next due time is saved, so a restart continues the wait: with 900 seconds between
    // reports, a restart after 300 waits about 600 more.
    analyticsCooldown = platform::Clock::Now().AddSeconds(RepeatSeconds());
    DataManager::SaveInventoryAnalyticsTime(analyticsCooldown);
}
