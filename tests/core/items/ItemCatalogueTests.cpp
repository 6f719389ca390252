/*
 * Checks the item catalogue from two sides: the shipped file must load with the items the game
 * relies on, and a damaged document must be refused as a whole. The shipped file goes through
 * LoadFile, while the damage cases start from one small good document in memory, spoil a copy in a
 * single place and hand it to LoadJson. A refusal is judged by the false return, the empty item
 * list and the logged text together. The log is global state, so the loop over the cases clears it
 * before each load.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/items/ItemCatalogue.h"
#include "core/items/TokenItem.h"
#include "economy/LootJar.h"
#include "engine/util/Log.h"
#include "progression/Fish.h"
#include "support/FoundFixture.h"

using CurrencyType = InventoryItem::CurrencyType;

TEST(ItemCatalogue, TheShippedCatalogueLoads) {
    ItemCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadFile(ItemCatalogue::DefaultPath()));
    ASSERT_NE(catalogue.Find(0), nullptr);
    EXPECT_EQ(catalogue.Find(0)->currencyType, CurrencyType::GEM);
    EXPECT_EQ(catalogue.Find(1)->currencyType, CurrencyType::COIN);
    // A fatal check, because the next two lines dereference the result.
    ASSERT_NE(catalogue.EnergyItem(), nullptr);
    EXPECT_EQ(catalogue.EnergyItem()->currencyType, CurrencyType::SCRIPTED);
    EXPECT_EQ(catalogue.EnergyItem()->scriptIndex, 0);

    // A set, so several tokens of one klonder count once. The comparison below then demands
    // exactly the known names, none missing and none extra.
    std::set<std::string> tokens;
    int orbs = 0, fish = 0, jars = 0;
    for (const auto& item : catalogue.Items()) {
        // The cast gives null for items of another class, so tokens, fish and jars are told apart
        // by class, while orbs are told by their currency type.
        if (auto* token = dynamic_cast<TokenItem*>(item.get())) tokens.insert(token->characterName);
        if (item->currencyType == CurrencyType::ORB) ++orbs;
        if (dynamic_cast<Cats::Fish*>(item.get())) ++fish;
        if (dynamic_cast<LootJar*>(item.get())) ++jars;
    }
    EXPECT_EQ(tokens, std::set<std::string>(ItemCatalogue::CharacterNames().begin(),
                                            ItemCatalogue::CharacterNames().end()));
    EXPECT_EQ(orbs, 8);
    EXPECT_GT(fish, 0);
    EXPECT_GT(jars, 0);
}

TEST(ItemCatalogue, ABadFileLoadsNothingAndNamesFileRecordAndField) {
    // The energyItem field refers to an item by id, here the scripted item 2. The cases below
    // reach records by position, so items[3] is the Mayor Token and items[4] the Tuna; reordering
    // the records breaks the expected texts.
    const auto good = nlohmann::json::parse(R"({"energyItem": 2, "items": [
        {"id": 0, "name": "Gems", "currencyType": "GEM"},
        {"id": 1, "name": "Coins", "currencyType": "COIN"},
        {"id": 2, "name": "Energy", "currencyType": "SCRIPTED", "scriptIndex": 0},
        {"id": 10, "name": "Mayor Token", "kind": "token", "currencyType": "TANSAN", "character": "MAYOR"},
        {"id": 30, "name": "Tuna", "kind": "fish", "currencyType": "PET", "pet": 1}]})");
    // The same catalogue is used for all loads. It holds five items when the first bad load
    // starts, so the empty list afterwards shows that a failed load also drops what was there
    // before.
    ItemCatalogue catalogue;
    ASSERT_TRUE(catalogue.LoadJson(good, "data/items.json"));
    EXPECT_EQ(catalogue.Items().size(), 5u);

    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        std::string expected;  // the record and field named in the error
    };
    const std::vector<Case> cases = {
        {"missing id", [](auto& j) { j["items"][3].erase("id"); },
         "record 'items[3] Mayor Token': field 'id': missing"},
        {"unknown kind of currency", [](auto& j) { j["items"][1]["currencyType"] = "GOLD"; },
         "record 'items[1] Coins': field 'currencyType'"},
        {"id used twice", [](auto& j) { j["items"][4]["id"] = 10; }, "record 'items[4] Tuna': field 'id'"},
        {"token without klonder", [](auto& j) { j["items"][3].erase("character"); },
         "record 'items[3] Mayor Token': field 'character': missing"},
        {"unknown klonder", [](auto& j) { j["items"][3]["character"] = "JESTER"; },
         "record 'items[3] Mayor Token': field 'character'"},
        {"misspelt field", [](auto& j) { j["items"][0]["icn"] = "x"; },
         "record 'items[0] Gems': field 'icn'"},
        {"energy item not scripted", [](auto& j) { j["energyItem"] = 1; },
         "record 'catalogue': field 'energyItem'"},
        {"no coins", [](auto& j) { j["items"][1]["id"] = 5; },
         "record 'catalogue': field 'items': the coins (id 1) are missing"},
        {"items not a list", [](auto& j) { j["items"] = 3; }, "record 'catalogue': field 'items'"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that damage does not pile up.
        auto spoilt = good;
        c.spoil(spoilt);
        // Without this an older entry could satisfy a later case: the text expected for the
        // unknown klonder is also the start of the message logged for the missing one.
        engine::Log::ClearEntries();
        EXPECT_FALSE(catalogue.LoadJson(spoilt, "data/items.json")) << c.what;
        EXPECT_TRUE(catalogue.Items().empty()) << c.what;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "data/items.json: " + c.expected))
            << c.what << "\n"
            << (catalogue.Errors().empty() ? "" : catalogue.Errors()[0]);
    }
}

TEST(ItemCatalogue, AFileThatIsNotJsonNamesTheFile) {
    std::string path = ::testing::TempDir() + "items.json";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // LoadFile reads it. The text breaks off inside the list, so parsing fails before a record can
    // be checked.
    std::ofstream(path) << "{ \"items\": [ ";
    ItemCatalogue catalogue;
    EXPECT_FALSE(catalogue.LoadFile(path));
    EXPECT_TRUE(catalogue.Items().empty());
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "items.json: not valid JSON"));
}
