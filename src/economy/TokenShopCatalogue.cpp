/*
 * Reads the token shop's data file into a plain record, then turns that record into the stock
 * entries a Shop sells. The steps depend on each other: Register before the registry loads, Take
 * once it has loaded and the item catalogue can resolve items, then ApplyTo.
 */
#include "economy/TokenShopCatalogue.h"

#include <string>

#include "economy/ItemCatalogue.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

// The random draw never takes the last entry, so filling three slots needs at least four.
constexpr std::size_t kMinEntries = 4;

// An item by its number and an amount. Parsing keeps the number only; Make looks the item up
// later, in Take.
struct Line {
    int item = -1;
    int amount = 0;
};

struct EntryRecord {
    Line item, purchaseCost, restockCost, restockedPurchaseCost;
    int maxPurchase = 0, forcedRestockPurchase = 0;
    bool active = true;
};

struct TokenShopRecord {
    std::vector<double> resetTimes;
    std::vector<int> fixedItemIndexes, tutorialItemIndexes;
    Line refreshCost;
    std::vector<EntryRecord> items;
};

Line ParseLine(const engine::DataReader& r) {
    r.OnlyFields({"item", "amount"});
    return {engine::DataReader::Number(r.Ref("item", ItemCatalogue::kType)), r.Int("amount", 0)};
}

// Reads a list of positions in items. The values are read as floats so that a fraction can be told
// from an index: 2.5 truncates to 2, differs from it and is an error. With 6 entries the range is
// -1 to 5, and -1 passes only where allowNone is set.
std::vector<int> Indexes(const engine::DataReader& r, const char* key, int entries, bool allowNone) {
    std::vector<int> out;
    for (engine::DataReader& e : r.OptList(key)) {
        const float value = e.AsFloat(-1, static_cast<float>(entries - 1));
        const int index = static_cast<int>(value);
        if (static_cast<float>(index) != value || (!allowNone && index < 0))
            e.Error("", allowNone ? "must be -1 or an index of items" : "must be an index of items");
        out.push_back(index);
    }
    return out;
}

TokenShopRecord ParseShop(engine::DataReader& r) {
    r.OnlyFields({"resetTimes", "fixedItemIndexes", "tutorialItemIndexes", "refreshCost", "items"});
    TokenShopRecord shop;
    for (engine::DataReader& e : r.List("resetTimes", 1)) {
        const double hours = e.AsFloat(0, 48);
        // Strictly ascending: 8, 20 is accepted, 8, 8 is an error. Shop takes the first hour after
        // the period's start, which relies on this order.
        if (!shop.resetTimes.empty() && hours <= shop.resetTimes.back())
            e.Error("", "must be above the one before");
        shop.resetTimes.push_back(hours);
    }
    for (engine::DataReader& e : r.List("items", kMinEntries)) {
        e.OnlyFields({"item", "maxPurchase", "forcedRestockPurchase", "purchaseCost", "restockCost",
                      "restockedPurchaseCost", "active"});
        EntryRecord entry;
        entry.item = ParseLine(e.Object("item"));
        entry.maxPurchase = e.Int("maxPurchase", 1);
        entry.forcedRestockPurchase = e.Int("forcedRestockPurchase", 1);
        entry.purchaseCost = ParseLine(e.Object("purchaseCost"));
        entry.restockCost = ParseLine(e.Object("restockCost"));
        entry.restockedPurchaseCost = ParseLine(e.Object("restockedPurchaseCost"));
        entry.active = e.OptBool("active", true);
        shop.items.push_back(entry);
    }
    // The items are parsed before the index lists because their number is the upper bound for each
    // index.
    const int entries = static_cast<int>(shop.items.size());
    shop.fixedItemIndexes = Indexes(r, "fixedItemIndexes", entries, true);
    shop.tutorialItemIndexes = Indexes(r, "tutorialItemIndexes", entries, false);
    // Fewer indexes than slots are accepted; only a longer list is an error.
    if (shop.fixedItemIndexes.size() > static_cast<std::size_t>(Shop::kSlotCount))
        r.Error("fixedItemIndexes", "at most " + std::to_string(Shop::kSlotCount) + " slots");
    if (shop.tutorialItemIndexes.size() > static_cast<std::size_t>(Shop::kSlotCount))
        r.Error("tutorialItemIndexes", "at most " + std::to_string(Shop::kSlotCount) + " slots");
    shop.refreshCost = ParseLine(r.Object("refreshCost"));
    return shop;
}

ItemAmountPair::Ptr Make(const Line& line, const ItemCatalogue& catalogue) {
    return ItemAmountPair::Make(catalogue.Find(line.item), line.amount);
}

}  // namespace

void TokenShopCatalogue::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<TokenShopRecord>(kType, "token_shop.json", kId, ParseShop);
}

void TokenShopCatalogue::Clear() {
    resetTimes.clear();
    allItems.clear();
    fixedItemIndexes.clear();
    tutorialItemIndexes.clear();
    refreshCost = nullptr;
}

bool TokenShopCatalogue::Take(const engine::DataRegistry& registry, const ItemCatalogue& catalogue) {
    // Cleared before the checks, so a failed Take leaves an empty catalogue rather than the
    // previous one.
    Clear();
    const auto* shop = registry.Find<TokenShopRecord>(kType, kId);
    if (!registry.Loaded() || !shop) return false;
    resetTimes = shop->resetTimes;
    fixedItemIndexes = shop->fixedItemIndexes;
    tutorialItemIndexes = shop->tutorialItemIndexes;
    refreshCost = Make(shop->refreshCost, catalogue);
    for (const EntryRecord& e : shop->items) {
        // availablePurchase and isForcedRestock keep their defaults of 0 and false: a catalogue
        // entry describes a stock, and the counters belong to the slot's copy.
        ShopItemStock stock;
        stock.item = Make(e.item, catalogue);
        stock.maxPurchase = e.maxPurchase;
        stock.forcedRestockPurchase = e.forcedRestockPurchase;
        stock.purchaseCost = Make(e.purchaseCost, catalogue);
        stock.restockCost = Make(e.restockCost, catalogue);
        stock.restockedPurchaseCost = Make(e.restockedPurchaseCost, catalogue);
        stock.active = e.active;
        allItems.push_back(stock);
    }
    return true;
}

// Replaces the catalogue data only. The current sale and its reset time stay as they are until the
// shop loads or resets.
void TokenShopCatalogue::ApplyTo(Shop& shop) const {
    shop.resetTimes = resetTimes;
    shop.allItems = allItems;
    shop.fixedItemIndexes = fixedItemIndexes;
    shop.tutorialItemIndexes = tutorialItemIndexes;
    shop.refreshCost = refreshCost;
}
