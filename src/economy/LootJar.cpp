#include "economy/LootJar.h"

void LootJar::OnPurchase(int count) {
    InventoryItem::OnPurchase(count);
}
