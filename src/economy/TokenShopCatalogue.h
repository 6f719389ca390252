#pragma once
#include <vector>

#include "core/items/ItemAmountPair.h"
#include "economy/Shop.h"

namespace engine {
class DataRegistry;
}
class ItemCatalogue;

// The token shop's design data, data/token_shop.json:
//
//     { "resetTimes": [0, 6, 12, 18, 24], "fixedItemIndexes": [-1, 7, -1],
//       "tutorialItemIndexes": [0, 3, 5], "refreshCost": {"item": 0, "amount": 10},
//       "items": [ { "item": {"item": 11, "amount": 3}, "maxPurchase": 2,
//                    "forcedRestockPurchase": 1, "purchaseCost": {...}, "restockCost": {...},
//                    "restockedPurchaseCost": {...}, "active": true }, ... ] }
//
// resetTimes: at least one, ascending, each in [0, 48] hours; items: at least four; the fixed and
// tutorial indexes: -1 or an entry of items (the tutorial's at most three, none -1).
class TokenShopCatalogue {
public:
    static constexpr const char* kType = "tokenShop";
    static constexpr const char* kId = "shop";

    static void Register(engine::DataRegistry& registry);
    // The catalogue of a clean load; false (and empty) otherwise.
    bool Take(const engine::DataRegistry& registry, const ItemCatalogue& items);
    void Clear();
    // Fills a shop component with it.
    void ApplyTo(Shop& shop) const;

    std::vector<double> resetTimes;
    std::vector<ShopItemStock> allItems;
    std::vector<int> fixedItemIndexes, tutorialItemIndexes;
    ItemAmountPair::Ptr refreshCost;
};
