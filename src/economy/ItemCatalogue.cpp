#include "economy/ItemCatalogue.h"

#include <string>

#include "combat/fighter/Character.h"
#include "core/items/TokenItem.h"
#include "economy/LootJar.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"
#include "progression/Fish.h"

using CurrencyType = InventoryItem::CurrencyType;
using Kind = ItemRecord::Kind;

namespace {

// items.json's own record.
struct CatalogueRecord {
    int energyItem = -1;
};

ItemRecord ParseItem(engine::DataReader& r) {
    r.OnlyFields({"id", "name", "kind", "currencyType", "icon", "scriptIndex", "character", "pet"});
    ItemRecord item;
    item.id = std::stoi(r.RecordId());
    item.kind = r.OptEnum("kind", ItemRecord::kKindNames, Kind::ITEM);
    item.name = r.String("name");
    item.currencyType = r.Enum("currencyType", InventoryItem::kCurrencyTypeNames);
    item.icon = r.OptRef("icon", engine::SpriteRegistry::kType).id;
    item.scriptIndex = r.OptInt("scriptIndex", 0, 0);

    if (item.kind == Kind::TOKEN) {
        item.character = Character::kCharacterNames.Name(r.Enum("character", Character::kCharacterNames));
        if (item.currencyType != CurrencyType::TANSAN) r.Error("currencyType", "a token must be TANSAN");
    } else if (r.Has("character")) {
        r.Error("character", "only a token names a klonder");
    }
    if (item.kind == Kind::FISH) {
        item.pet = r.Int("pet", 0);
        if (item.currencyType != CurrencyType::PET) r.Error("currencyType", "pet food must be PET");
    } else if (r.Has("pet")) {
        r.Error("pet", "only pet food names a pet");
    }
    if (r.Has("scriptIndex") && item.currencyType != CurrencyType::SCRIPTED)
        r.Error("scriptIndex", "only a SCRIPTED item runs a script");
    if (item.id == 0 && item.currencyType != CurrencyType::GEM) r.Error("currencyType", "item 0 must be GEM");
    if (item.id == 1 && item.currencyType != CurrencyType::COIN)
        r.Error("currencyType", "item 1 must be COIN");
    return item;
}

CatalogueRecord ParseCatalogue(engine::DataReader& r) {
    r.OnlyFields({"energyItem"});
    return {engine::DataReader::Number(r.Ref("energyItem", ItemCatalogue::kType))};
}

void LinkCatalogue(CatalogueRecord& c, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    if (const auto* energy = registry.Find<ItemRecord>(ItemCatalogue::kType, std::to_string(c.energyItem))) {
        if (energy->currencyType != CurrencyType::SCRIPTED || energy->scriptIndex != 0)
            ctx.Error("energyItem", "the energy item must be SCRIPTED with scriptIndex 0");
    }
    if (!registry.Contains(ItemCatalogue::kType, "0")) ctx.Error("items", "the gems (id 0) are missing");
    if (!registry.Contains(ItemCatalogue::kType, "1")) ctx.Error("items", "the coins (id 1) are missing");
}

}  // namespace

std::unique_ptr<InventoryItem> ItemRecord::Make() const {
    std::unique_ptr<InventoryItem> item;
    switch (kind) {
        case Kind::TOKEN: {
            auto token = std::make_unique<TokenItem>();
            token->characterName = character;
            item = std::move(token);
            break;
        }
        case Kind::FISH: {
            auto fish = std::make_unique<Cats::Fish>();
            fish->petId = pet;
            item = std::move(fish);
            break;
        }
        case Kind::LOOTJAR:
            item = std::make_unique<LootJar>();
            break;
        case Kind::ITEM:
            item = std::make_unique<InventoryItem>();
            break;
    }
    item->id = id;
    item->name = name;
    item->currencyType = currencyType;
    item->icon = icon;
    item->scriptIndex = scriptIndex;
    return item;
}

void ItemCatalogue::Register(engine::DataRegistry& registry) {
    registry.RegisterNumberedType<ItemRecord>(kType, "items.json", "items", ParseItem);
    registry.RegisterFileType<CatalogueRecord>(kCatalogueType, "items.json", kCatalogueId, ParseCatalogue,
                                               LinkCatalogue);
}

void ItemCatalogue::Clear() {
    items_.clear();
    energyItem_ = nullptr;
}

bool ItemCatalogue::Take(const engine::DataRegistry& registry) {
    Clear();
    const auto* catalogue = registry.Find<CatalogueRecord>(kCatalogueType, kCatalogueId);
    if (!registry.Loaded() || !catalogue) return false;
    for (const ItemRecord* record : registry.All<ItemRecord>(kType)) items_.push_back(record->Make());
    energyItem_ = Find(catalogue->energyItem);
    return true;
}

std::vector<InventoryItem*> ItemCatalogue::ItemsList() const {
    std::vector<InventoryItem*> out;
    out.reserve(items_.size());
    for (const auto& item : items_) out.push_back(item.get());
    return out;
}

InventoryItem* ItemCatalogue::Find(int id) const {
    for (const auto& item : items_)
        if (item->id == id) return item.get();
    return nullptr;
}
