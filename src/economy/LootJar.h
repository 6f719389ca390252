#pragma once

#include "core/items/InventoryItem.h"

// A random draw sold as an item; its drop tables come with the draws.
class LootJar : public InventoryItem {
public:
    void OnPurchase(int count) override;
};
