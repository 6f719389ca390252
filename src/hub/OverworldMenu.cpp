#include "hub/OverworldMenu.h"

#include <string>

#include "core/Inventory.h"

OverworldMenu* OverworldMenu::instance = nullptr;

void OverworldMenu::UpdateCurrencyDisplay() {
    if (!instance || !Inventory::instance) return;
    instance->gemsText = std::to_string(Inventory::instance->gemsX);
    instance->coinsText = std::to_string(Inventory::instance->coinsX);
}
