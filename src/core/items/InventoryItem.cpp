/*
 * Handles what happens when an item is bought: OnPurchase logs it and hands the count to
 * ActivateScript, which raises the shared event only for scripted items.
 */
#include "core/items/InventoryItem.h"

#include <string>

#include "engine/util/Log.h"

void InventoryItem::OnPurchase(int count) {
    engine::Log::Info("x" + std::to_string(count) + " " + name + " purchased.");
    ActivateScript(count);
}

void InventoryItem::ActivateScript(int count) {
    if (currencyType != CurrencyType::SCRIPTED) return;
    ScriptRun().Invoke(scriptIndex, count);
}

InventoryItem::ScriptEvent& InventoryItem::ScriptRun() {
    // Built on first use, so listeners can join during static initialization.
    static ScriptEvent event;
    return event;
}

const char* InventoryItem::CurrencyTypeName(CurrencyType type) {
    const std::string_view name = kCurrencyTypeNames.Name(type);
    return name.empty() ? "?" : name.data();
}
