#pragma once

class InventoryItem;

// The toast of a buyer who holds too little of the price item, for 1 s: item 1 the localised
// "NOT ENOUGH GOLD", item 0 the localised "NOT ENOUGH GEMS", any other "Not enough " + its name.
void ShowNotEnoughToast(const InventoryItem* priceItem);
