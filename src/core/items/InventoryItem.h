#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/data/EnumNames.h"

// An item definition: one per item kind, read-only design data from data/items.json.
// Every cost and reward in the game is one of these with an amount.
class InventoryItem {
public:
    enum class CurrencyType { NONE = 0, GEM = 1, COIN = 2, TANSAN = 3, ORB = 4, PET = 5, SCRIPTED = 6 };
    static constexpr auto kCurrencyTypeNames =
        engine::MakeEnumNames<CurrencyType>("NONE", "GEM", "COIN", "TANSAN", "ORB", "PET", "SCRIPTED");

    virtual ~InventoryItem() = default;

    std::string name;  // the asset's name, shown in messages
    CurrencyType currencyType = CurrencyType::NONE;
    std::string icon;  // sprite id
    int id = 0;
    int scriptIndex = 0;  // which script a SCRIPTED item runs when bought (0 = energy refill)

    // Logs the purchase, then runs the item's script.
    virtual void OnPurchase(int count);
    // A SCRIPTED item raises ScriptRun with its script index and `count`; anything else does
    // nothing.
    void ActivateScript(int count);

    // A SCRIPTED item's use: (scriptIndex, count). Its one listener, the energy (economy,
    // EnergyManager), joins at load and refills `count` past the cap for script 0. Static
    // listeners only, so the data wipe leaves it alone.
    using ScriptEvent = engine::Event<int, int>;
    static ScriptEvent& ScriptRun();

    // "?" for a value outside the table.
    static const char* CurrencyTypeName(CurrencyType type);
};
