#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/items/InventoryItem.h"
#include "economy/DropRateList.h"
#include "engine/data/EnumNames.h"

namespace engine {
class DataReader;
class DataRegistry;
}  // namespace engine

// One item of data/items.json as the design data states it; the catalogue makes the game's item
// objects from these (the objects carry links the game fills at run time).
//
//     { "energyItem": 2, "items": [ { "id": 10, "name": "Tavrin Token", "kind": "token",
//       "currencyType": "TANSAN", "character": "TAVRIN", "icon": "token_tavrin" }, ... ] }
//
// kind: item (default), token (names a klonder), fish (pet food, names a pet) or lootjar. Ids are
// whole numbers; 0 must be the gems (GEM), 1 the coins (COIN); energyItem names the SCRIPTED
// item of script 0. A lootjar carries its "jar": three tables and the counts of one opening:
//
//     "jar": { "tokens": { "rows": [ { "item": 10, "amount": 1, "rate": 10, "available": -1,
//              "remoteKey": "" } ], "nonReplacing": false, "maxDropRate": 100, "maxDropType": -1 },
//              "petFoods": { ... }, "orbs": { ... }, "unlockedLockedTokenRate": 0.9,
//              "tokenCount": 3, "maxTokenCount": 5, "petFoodCount": 1, "maxPetFoodCount": 0,
//              "orbCount": 1, "maxOrbCount": 0, "goldCount": 100, "gemCount": 0 }
//
// Token rows must name tokens; rows name items of the catalogue.
struct DropTableRecord {
    struct Row {
        int item = -1;
        int amount = 1;
        float rate = 0;
        int available = -1;
        std::string remoteKey;
    };
    std::vector<Row> rows;
    bool nonReplacing = false;
    float maxDropRate = 100;
    int maxDropType = -1;

    // A table as written above, read from its own object (other design files carry tables too).
    static DropTableRecord Parse(const engine::DataReader& table);
};
struct JarRecord {
    DropTableRecord tokens, petFoods, orbs;
    float unlockedLockedTokenRate = 0.9f;
    int tokenCount = 0, maxTokenCount = 0, petFoodCount = 0, maxPetFoodCount = 0, orbCount = 0,
        maxOrbCount = 0;
    int goldCount = 0, gemCount = 0;
};
struct ItemRecord {
    enum class Kind { ITEM = 0, TOKEN = 1, FISH = 2, LOOTJAR = 3 };
    static constexpr auto kKindNames = engine::MakeEnumNames<Kind>("item", "token", "fish", "lootjar");

    Kind kind = Kind::ITEM;
    int id = 0;
    std::string name;
    InventoryItem::CurrencyType currencyType = InventoryItem::CurrencyType::NONE;
    std::string icon;  // sprite id
    int scriptIndex = 0;
    std::string character;  // TOKEN: the klonder (`Character::CharacterName`)
    int pet = -1;           // FISH: the pet's storage id
    JarRecord jar;          // LOOTJAR

    std::unique_ptr<InventoryItem> Make() const;
};

// The item objects of the game, made from the loaded design data and kept in file order.
class ItemCatalogue {
public:
    static constexpr const char* kType = "item";
    static constexpr const char* kCatalogueType = "itemCatalogue";
    static constexpr const char* kCatalogueId = "catalogue";

    // The item records and the file's own record (energyItem), read from items.json.
    static void Register(engine::DataRegistry& registry);

    // Makes the items of a registry whose last load was clean; takes nothing (false) otherwise.
    bool Take(const engine::DataRegistry& registry);
    void Clear();

    const std::vector<std::unique_ptr<InventoryItem>>& Items() const { return items_; }
    // The catalogue in file order, as the inventory's itemsList.
    std::vector<InventoryItem*> ItemsList() const;
    InventoryItem* EnergyItem() const { return energyItem_; }
    InventoryItem* Find(int id) const;
    // A table's rows with their items found in this catalogue (a row naming none is left out).
    DropRateList MakeTable(const DropTableRecord& record) const;

private:
    std::vector<std::unique_ptr<InventoryItem>> items_;
    InventoryItem* energyItem_ = nullptr;
};
