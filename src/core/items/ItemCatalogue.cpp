/*
 * Turns the JSON item file into owned item objects and refuses the whole file if any record is
 * wrong. LoadFile reads the text and passes the parsed root to LoadJson, which builds the items in
 * a local list, checks each record and then the rules that span records. Problems collect in a
 * shared error list, so one run can report many. The members are filled only after the final
 * report passes, and lookups then hand out plain pointers that the catalogue still owns.
 */
#include "core/items/ItemCatalogue.h"

#include <climits>
#include <set>

#include "core/items/TokenItem.h"
#include "core/save/DataFieldReader.h"
#include "economy/LootJar.h"
#include "progression/Fish.h"

using CurrencyType = InventoryItem::CurrencyType;

namespace {

// Positions must match the numbers of CurrencyType, because the index read from the file is cast
// straight to the enum: "ORB" is entry 4 and becomes ORB.
const std::vector<std::string> kCurrencyNames = {"NONE", "GEM", "COIN", "TANSAN", "ORB", "PET", "SCRIPTED"};
const std::vector<std::string> kKinds = {"item", "token", "fish", "lootjar"};
// Indexes into kKinds, so both keep the same order. A new kind also needs a case in MakeItem, or
// it is built as a plain InventoryItem.
enum Kind { ITEM = 0, TOKEN = 1, FISH = 2, LOOTJAR = 3 };

std::unique_ptr<InventoryItem> MakeItem(int kind) {
    switch (kind) {
        case TOKEN:
            return std::make_unique<TokenItem>();
        case FISH:
            return std::make_unique<Cats::Fish>();
        case LOOTJAR:
            return std::make_unique<LootJar>();
        default:
            return std::make_unique<InventoryItem>();
    }
}

}  // namespace

const std::vector<std::string>& ItemCatalogue::CharacterNames() {
    static const std::vector<std::string> names = {"TAVRIN",  "MAYOR", "CHOWKAT",    "CRIZY",
                                                   "TAONG_G", "D3000", "GEN_BANTAY", "GIRLY"};
    return names;
}

std::string ItemCatalogue::DefaultPath() {
    return std::string(KLONDERS_DATA_DIR) + "/items.json";
}

bool ItemCatalogue::LoadFile(const std::string& path) {
    // Cleared here as well as in LoadJson, because an unreadable file returns before LoadJson
    // runs. Clearing destroys the items, so pointers handed out earlier become invalid on a
    // reload.
    items_.clear();
    energyItem_ = nullptr;
    errors_.clear();
    auto root = DataFieldReader::ReadFile(path, errors_);
    if (!root) return DataFieldReader::Report(errors_);
    return LoadJson(*root, DataFieldReader::FileName(path));
}

bool ItemCatalogue::LoadJson(const nlohmann::json& root, const std::string& file) {
    items_.clear();
    energyItem_ = nullptr;
    errors_.clear();
    std::vector<std::unique_ptr<InventoryItem>> loaded;

    DataFieldReader top(root, file, "catalogue", errors_);
    top.OnlyFields({"energyItem", "items"});
    // -1 lies outside the accepted range, so the later test for 0 or more tells whether an id was
    // read.
    int energyId = -1;
    top.Int("energyItem", energyId, 0, INT_MAX, true);
    const nlohmann::json* list = root.is_object() && root.contains("items") ? &root["items"] : nullptr;
    if (!list || !list->is_array()) top.Error("items", "expected an array of item records");

    std::set<int> ids;
    // The list tests are repeated in the condition so that a missing or wrong "items" skips the
    // loop while the checks after it still run.
    for (std::size_t i = 0; list && list->is_array() && i < list->size(); ++i) {
        const auto& record = (*list)[i];
        std::string recordName = "items[" + std::to_string(i) + "]";
        // The type is tested first because get throws on a value that is not a string.
        if (record.is_object() && record.contains("name") && record["name"].is_string())
            recordName += " " + record["name"].get<std::string>();
        DataFieldReader r(record, file, recordName, errors_);
        r.OnlyFields({"id", "name", "kind", "currencyType", "icon", "scriptIndex", "character", "pet"});

        int kind = ITEM;
        r.EnumName("kind", kind, kKinds);
        auto item = MakeItem(kind);
        r.Int("id", item->id, 0, INT_MAX, true);
        r.String("name", item->name, true, false);
        int currency = 0;
        r.EnumName("currencyType", currency, kCurrencyNames, true);
        item->currencyType = static_cast<CurrencyType>(currency);
        r.String("icon", item->icon);
        r.Int("scriptIndex", item->scriptIndex, 0, INT_MAX);

        if (kind == TOKEN) {
            auto* token = static_cast<TokenItem*>(item.get());
            int character = -1;
            r.EnumName("character", character, CharacterNames(), true);
            // The position is turned back into text, which is what the token stores. Without the
            // test, -1 would index outside the list.
            if (character >= 0) token->characterName = CharacterNames()[static_cast<std::size_t>(character)];
            if (item->currencyType != CurrencyType::TANSAN) r.Error("currencyType", "a token must be TANSAN");
        } else if (r.Has("character")) {
            r.Error("character", "only a token names a klonder");
        }
        if (kind == FISH) {
            // The cast relies on MakeItem having built a Fish for this kind.
            r.Int("pet", static_cast<Cats::Fish*>(item.get())->petId, 0, INT_MAX, true);
            if (item->currencyType != CurrencyType::PET) r.Error("currencyType", "pet food must be PET");
        } else if (r.Has("pet")) {
            r.Error("pet", "only pet food names a pet");
        }
        // Tests presence, not value, so even an explicit 0 is refused on an item that is not
        // SCRIPTED.
        if (r.Has("scriptIndex") && item->currencyType != CurrencyType::SCRIPTED)
            r.Error("scriptIndex", "only a SCRIPTED item runs a script");

        // insert reports false for an id already in the set: with ids 0, 1, 1 the third record
        // gets the error. Records without the field are left out, as they would all count as the
        // default 0.
        if (record.is_object() && record.contains("id") && !ids.insert(item->id).second)
            r.Error("id", "id " + std::to_string(item->id) + " is already used by an earlier item");
        if (item->id == 0 && item->currencyType != CurrencyType::GEM)
            r.Error("currencyType", "item 0 must be GEM");
        if (item->id == 1 && item->currencyType != CurrencyType::COIN)
            r.Error("currencyType", "item 1 must be COIN");
        loaded.push_back(std::move(item));
    }

    InventoryItem* energy = nullptr;
    for (auto& item : loaded)
        if (item->id == energyId) energy = item.get();
    if (energyId >= 0 && !energy) {
        top.Error("energyItem", "no item has id " + std::to_string(energyId));
    } else if (energy && (energy->currencyType != CurrencyType::SCRIPTED || energy->scriptIndex != 0)) {
        top.Error("energyItem", "the energy item must be SCRIPTED with scriptIndex 0");
    }
    // An empty list fails here with both errors, since the inventory needs gems and coins to
    // exist.
    if (!ids.count(0)) top.Error("items", "the gems (id 0) are missing");
    if (!ids.count(1)) top.Error("items", "the coins (id 1) are missing");

    if (!DataFieldReader::Report(errors_)) return false;
    // Moving the list moves only the owning pointers, so the items keep their addresses and
    // `energy` stays valid.
    items_ = std::move(loaded);
    energyItem_ = energy;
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
