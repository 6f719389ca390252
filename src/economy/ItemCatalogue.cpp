/*
 * Turns items.json into the game's item objects in two stages. The parse functions read each
 * record and check its fields against each other; the link functions then check what needs other
 * records, such as the kind of item a token row names. Take builds the objects from the records:
 * the items first, then the jars' tables, whose rows point at items already made. The catalogue
 * owns the objects, so the item pointers it hands out last only until the next Take or Clear.
 */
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

// A row must state its item and rate; the rest have defaults. The item is kept as a plain id here,
// and MakeTable turns it into a pointer once the objects exist.
DropTableRecord ParseTable(const engine::DataReader& t) {
    t.OnlyFields({"rows", "nonReplacing", "maxDropRate", "maxDropType"});
    DropTableRecord table;
    for (engine::DataReader& row : t.OptList("rows")) {
        row.OnlyFields({"item", "amount", "rate", "available", "remoteKey"});
        DropTableRecord::Row out;
        out.item = engine::DataReader::Number(row.Ref("item", ItemCatalogue::kType));
        out.amount = row.OptInt("amount", 1, 1);
        out.rate = row.Float("rate", 0);
        out.available = row.OptInt("available", -1, -1);
        out.remoteKey = row.OptString("remoteKey");
        table.rows.push_back(out);
    }
    table.nonReplacing = t.OptBool("nonReplacing", false);
    table.maxDropRate = t.OptFloat("maxDropRate", 100, 0);
    table.maxDropType = t.OptInt("maxDropType", -1);
    return table;
}

JarRecord ParseJar(const engine::DataReader& j) {
    j.OnlyFields({"tokens", "petFoods", "orbs", "unlockedLockedTokenRate", "tokenCount", "maxTokenCount",
                  "petFoodCount", "maxPetFoodCount", "orbCount", "maxOrbCount", "goldCount", "gemCount"});
    JarRecord jar;
    jar.tokens = ParseTable(j.OptObject("tokens"));
    jar.petFoods = ParseTable(j.OptObject("petFoods"));
    jar.orbs = ParseTable(j.OptObject("orbs"));
    // Kept between 0 and 1 because LootJar::InitializeTokens also uses 1 minus this share as a
    // weight, which must not go below zero.
    jar.unlockedLockedTokenRate = j.OptFloat("unlockedLockedTokenRate", 0.9f, 0, 1);
    jar.tokenCount = j.OptInt("tokenCount", 0, 0);
    jar.maxTokenCount = j.OptInt("maxTokenCount", 0, 0);
    jar.petFoodCount = j.OptInt("petFoodCount", 0, 0);
    jar.maxPetFoodCount = j.OptInt("maxPetFoodCount", 0, 0);
    jar.orbCount = j.OptInt("orbCount", 0, 0);
    jar.maxOrbCount = j.OptInt("maxOrbCount", 0, 0);
    jar.goldCount = j.OptInt("goldCount", 0, 0);
    jar.gemCount = j.OptInt("gemCount", 0, 0);
    return jar;
}

// A token table's rows must be tokens: the jar weighs them by their klonder.
void LinkItem(ItemRecord& item, engine::DataLinkContext& ctx) {
    if (item.kind != Kind::LOOTJAR) return;
    for (std::size_t i = 0; i < item.jar.tokens.rows.size(); ++i) {
        const auto* row = ctx.registry().Find<ItemRecord>(ItemCatalogue::kType,
                                                          std::to_string(item.jar.tokens.rows[i].item));
        // A row whose item is not found gets no kind check here; MakeTable leaves such a row out.
        if (row && row->kind != Kind::TOKEN)
            ctx.Error("jar.tokens.rows[" + std::to_string(i) + "].item", "a token row must name a token");
    }
}

// A field that belongs to one kind is refused on the others, so a misplaced character, pet or jar
// is reported rather than ignored.
ItemRecord ParseItem(engine::DataReader& r) {
    r.OnlyFields({"id", "name", "kind", "currencyType", "icon", "scriptIndex", "character", "pet", "jar"});
    ItemRecord item;
    item.id = std::stoi(r.RecordId());
    // The kind is read before the fields below because it decides which of them are required and
    // which are refused.
    item.kind = r.OptEnum("kind", ItemRecord::kKindNames, Kind::ITEM);
    item.name = r.String("name");
    item.currencyType = r.Enum("currencyType", InventoryItem::kCurrencyTypeNames);
    item.icon = r.OptRef("icon", engine::SpriteRegistry::kType).id;
    item.scriptIndex = r.OptInt("scriptIndex", 0, 0);

    if (item.kind == Kind::TOKEN) {
        // Reading through the enum checks the spelling, but the name is what is kept, since
        // TokenItem holds its klonder by name.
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
    if (item.kind == Kind::LOOTJAR)
        item.jar = ParseJar(r.OptObject("jar"));
    else if (r.Has("jar"))
        r.Error("jar", "only a lootjar has a jar");
    // An absent scriptIndex also reads as 0, so only Has can tell that a non-scripted item states
    // one.
    if (r.Has("scriptIndex") && item.currencyType != CurrencyType::SCRIPTED)
        r.Error("scriptIndex", "only a SCRIPTED item runs a script");
    // LootJar fetches gems and coins by fixed ids, so these two ids must carry the matching
    // currency.
    if (item.id == 0 && item.currencyType != CurrencyType::GEM) r.Error("currencyType", "item 0 must be GEM");
    if (item.id == 1 && item.currencyType != CurrencyType::COIN)
        r.Error("currencyType", "item 1 must be COIN");
    return item;
}

CatalogueRecord ParseCatalogue(engine::DataReader& r) {
    r.OnlyFields({"energyItem"});
    return {engine::DataReader::Number(r.Ref("energyItem", ItemCatalogue::kType))};
}

// These checks look at item records, so they wait for the link stage. An energyItem that is not
// found skips the script check.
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

DropTableRecord DropTableRecord::Parse(const engine::DataReader& table) {
    return ParseTable(table);
}

// Other code depends on the class chosen here: LootJar casts to TokenItem to see whether a klonder
// is unlocked, and GachaPremiumItem looks for an object that is exactly a LootJar. A jar leaves
// here with empty tables and zero counts, because its rows need the other items; Take fills them
// in.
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
    registry.RegisterNumberedType<ItemRecord>(kType, "items.json", "items", ParseItem, LinkItem);
    registry.RegisterFileType<CatalogueRecord>(kCatalogueType, "items.json", kCatalogueId, ParseCatalogue,
                                               LinkCatalogue);
}

void ItemCatalogue::Clear() {
    items_.clear();
    // This points into the objects just destroyed, so it has to be reset with them.
    energyItem_ = nullptr;
}

// Clearing comes first, so a refused registry leaves the catalogue empty instead of keeping the
// old items. Pointers obtained from an earlier Take are invalid from then on.
bool ItemCatalogue::Take(const engine::DataRegistry& registry) {
    Clear();
    const auto* catalogue = registry.Find<CatalogueRecord>(kCatalogueType, kCatalogueId);
    if (!registry.Loaded() || !catalogue) return false;
    const std::vector<const ItemRecord*> records = registry.All<ItemRecord>(kType);
    for (const ItemRecord* record : records) items_.push_back(record->Make());
    // The jars' rows name other items, made above.
    for (const ItemRecord* record : records) {
        auto* jar = record->kind == Kind::LOOTJAR ? dynamic_cast<LootJar*>(Find(record->id)) : nullptr;
        if (!jar) continue;
        jar->tokens = MakeTable(record->jar.tokens);
        jar->petFoods = MakeTable(record->jar.petFoods);
        jar->orbs = MakeTable(record->jar.orbs);
        jar->unlockedLockedTokenRate = record->jar.unlockedLockedTokenRate;
        jar->tokenCount = record->jar.tokenCount;
        jar->maxTokenCount = record->jar.maxTokenCount;
        jar->petFoodCount = record->jar.petFoodCount;
        jar->maxPetFoodCount = record->jar.maxPetFoodCount;
        jar->orbCount = record->jar.orbCount;
        jar->maxOrbCount = record->jar.maxOrbCount;
        // The data has one number each for coins and gems, so base and maximum are set alike: a
        // goldCount of 100 gives 100 for both.
        jar->goldCount = jar->maxGoldCount = record->jar.goldCount;
        jar->gemCount = jar->maxGemCount = record->jar.gemCount;
    }
    // Looked up once the items exist; null if the id matches none of them.
    energyItem_ = Find(catalogue->energyItem);
    return true;
}

std::vector<InventoryItem*> ItemCatalogue::ItemsList() const {
    std::vector<InventoryItem*> out;
    out.reserve(items_.size());
    for (const auto& item : items_) out.push_back(item.get());
    return out;
}

// The rows point at objects owned by items_, so a table must not outlive them, and Take has to run
// first or every row is dropped. Rows naming 10, 99 and 11, with no item 99, give a table of two
// rows in that order.
DropRateList ItemCatalogue::MakeTable(const DropTableRecord& record) const {
    DropRateList table;
    for (const DropTableRecord::Row& row : record.rows)
        if (InventoryItem* item = Find(row.item))
            table.dropRates.push_back({item, row.amount, row.rate, row.available, row.remoteKey});
    table.availableNonReplacing = record.nonReplacing;
    table.maxDropRate = record.maxDropRate;
    table.maxDropType = record.maxDropType;
    return table;
}

// Walks the items in file order and returns the first match. The pointer stays good while items_
// grows, since the vector holds owners and not the objects themselves.
InventoryItem* ItemCatalogue::Find(int id) const {
    for (const auto& item : items_)
        if (item->id == id) return item.get();
    return nullptr;
}
