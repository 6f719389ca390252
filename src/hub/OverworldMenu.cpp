#include "hub/OverworldMenu.h"

#include <string>

#include "core/items/Inventory.h"

engine::NewestInstance<OverworldMenu> OverworldMenu::instance;

void OverworldMenu::Awake() {
    instance.Claim(this);
}

void OverworldMenu::SelectButton(OverworldScreen screen) {
    selectedButton = screen;
}

void OverworldMenu::UpdateCurrencyDisplay() {
    if (!instance || !Inventory::instance) return;
    instance->gemsText = std::to_string(Inventory::instance->gemsX);
    instance->coinsText = std::to_string(Inventory::instance->coinsX);
}
