#include "core/items/InventoryItem.h"

#include <string>

#include "economy/EnergyManager.h"
#include "engine/util/Log.h"

void InventoryItem::OnPurchase(int count) {
    engine::Log::Info("x" + std::to_string(count) + " " + name + " purchased.");
    ActivateScript(count);
}

void InventoryItem::ActivateScript(int count) {
    if (currencyType != CurrencyType::SCRIPTED) return;
    if (scriptIndex == 0 && EnergyManager::instance) EnergyManager::instance->RecoverEnergy(count, false);
}

const char* InventoryItem::CurrencyTypeName(CurrencyType type) {
    const std::string_view name = kCurrencyTypeNames.Name(type);
    return name.empty() ? "?" : name.data();
}
