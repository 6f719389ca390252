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
    switch (type) {
        case CurrencyType::NONE:
            return "NONE";
        case CurrencyType::GEM:
            return "GEM";
        case CurrencyType::COIN:
            return "COIN";
        case CurrencyType::TANSAN:
            return "TANSAN";
        case CurrencyType::ORB:
            return "ORB";
        case CurrencyType::PET:
            return "PET";
        case CurrencyType::SCRIPTED:
            return "SCRIPTED";
    }
    return "?";
}
