/*
 * Joins pair lists for callers and turns a pair into its plain id and amount record.
 */
#include "core/items/ItemAmountPair.h"

std::vector<ItemAmountPair::Ptr> ItemAmountPair::ExtendItems(const std::vector<Ptr>& items1,
                                                             const std::vector<Ptr>& items2) {
    std::vector<Ptr> out;
    out.reserve(items1.size() + items2.size());
    // Entries keep their order and duplicates stay separate: two pairs of one item are not summed,
    // and a null pointer is copied as is.
    out.insert(out.end(), items1.begin(), items1.end());
    out.insert(out.end(), items2.begin(), items2.end());
    return out;
}

std::vector<ItemAmountPair::Ptr> ItemAmountPair::ExtendItems(const std::vector<Ptr>& items, const Ptr& item) {
    std::vector<Ptr> out;
    out.reserve(items.size() + 1);
    out.insert(out.end(), items.begin(), items.end());
    out.push_back(item);
    return out;
}

ItemData ItemAmountPair::ToItemData() const {
    return ItemData{inventoryItem ? inventoryItem->id : 0, amount};
}
