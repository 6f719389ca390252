#pragma once
#include <memory>
#include <vector>

#include "core/items/InventoryItem.h"
#include "core/save/SaveRecords.h"

// An item and an amount. Pairs are shared by reference: the pair the inventory hands out is
// its live entry, so changing `amount` changes the count.
class ItemAmountPair {
public:
    using Ptr = std::shared_ptr<ItemAmountPair>;

    ItemAmountPair() = default;
    ItemAmountPair(InventoryItem* item, int count) : inventoryItem(item), amount(count) {}

    static Ptr Make(InventoryItem* item, int count) { return std::make_shared<ItemAmountPair>(item, count); }

    InventoryItem* inventoryItem = nullptr;
    int amount = 0;

    // New arrays; the pairs themselves are shared, not copied.
    static std::vector<Ptr> ExtendItems(const std::vector<Ptr>& items1, const std::vector<Ptr>& items2);
    static std::vector<Ptr> ExtendItems(const std::vector<Ptr>& items, const Ptr& item);

    // Id 0 when there is no item.
    ItemData ToItemData() const;
};
