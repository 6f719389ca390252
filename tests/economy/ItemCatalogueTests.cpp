/*
 * Tests how item records in JSON become a catalogue of typed items. The kinds of data are
 * registered with a registry, the registry loads the shipped files or texts given by the test, and
 * the catalogue then takes the result. One test checks the contents of the shipped data, one
 * damages a small valid file in a single place per case and expects a precise error and an empty
 * catalogue, and one follows the references from loot jars to the items they draw.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "combat/fighter/Character.h"
#include "core/items/TokenItem.h"
#include "economy/ItemCatalogue.h"
#include "economy/LootJar.h"
#include "engine/data/DataRegistry.h"
#include "engine/data/EngineData.h"
#include "engine/util/Log.h"
#include "progression/Fish.h"

using CurrencyType = InventoryItem::CurrencyType;

TEST(ItemCatalogue, TheShippedCatalogueLoads) {
    engine::DataRegistry data;
    // Both kinds are registered before loading, since an item's icon refers to a sprite that the
    // registry has to know.
    engine::EngineData::Register(data);  // the icons are sprites
    ItemCatalogue::Register(data);
    ASSERT_TRUE(data.Load().Empty());
    ItemCatalogue catalogue;
    ASSERT_TRUE(catalogue.Take(data));
    ASSERT_NE(catalogue.Find(0), nullptr);
    EXPECT_EQ(catalogue.Find(0)->currencyType, CurrencyType::GEM);
    EXPECT_EQ(catalogue.Find(1)->currencyType, CurrencyType::COIN);
    ASSERT_NE(catalogue.EnergyItem(), nullptr);
    EXPECT_EQ(catalogue.EnergyItem()->currencyType, CurrencyType::SCRIPTED);
    EXPECT_EQ(catalogue.EnergyItem()->scriptIndex, 0);

    std::set<std::string> tokens;
    int orbs = 0, fish = 0, jars = 0;
    for (const auto& item : catalogue.Items()) {
        // The concrete class, not the currency, tells tokens, fish and jars apart, hence the
        // casts. The names go into a set to be compared as a whole with the character names.
        if (auto* token = dynamic_cast<TokenItem*>(item.get())) tokens.insert(token->characterName);
        if (item->currencyType == CurrencyType::ORB) ++orbs;
        if (dynamic_cast<Cats::Fish*>(item.get())) ++fish;
        if (dynamic_cast<LootJar*>(item.get())) ++jars;
    }
    // Kept in a local so that begin and end belong to the same container.
    const auto names = Character::kCharacterNames.All();
    EXPECT_EQ(tokens, std::set<std::string>(names.begin(), names.end()));
    EXPECT_EQ(orbs, 8);
    EXPECT_GT(fish, 0);
    EXPECT_GT(jars, 0);
}

TEST(ItemCatalogue, ABadFileLoadsNothingAndNamesFileRecordAndField) {
    // The valid base for the cases below, which address its records by position: 0 gems, 1 coins,
    // 2 energy, 3 the token, 4 the fish. It has to load without errors first, or a later failure
    // could not be put down to the damage.
    const auto good = nlohmann::json::parse(R"({"energyItem": 2, "items": [
        {"id": 0, "name": "Gems", "currencyType": "GEM"},
        {"id": 1, "name": "Coins", "currencyType": "COIN"},
        {"id": 2, "name": "Energy", "currencyType": "SCRIPTED", "scriptIndex": 0},
        {"id": 10, "name": "Mayor Token", "kind": "token", "currencyType": "TANSAN", "character": "MAYOR"},
        {"id": 30, "name": "Tuna", "kind": "fish", "currencyType": "PET", "pet": 1}]})");
    engine::DataRegistry data;
    ItemCatalogue::Register(data);
    ItemCatalogue catalogue;
    ASSERT_TRUE(data.LoadFromTexts({{"items.json", good.dump()}}).Empty());
    ASSERT_TRUE(catalogue.Take(data));
    EXPECT_EQ(catalogue.Items().size(), 5u);
    ASSERT_NE(dynamic_cast<TokenItem*>(catalogue.Find(10)), nullptr);
    EXPECT_EQ(dynamic_cast<TokenItem*>(catalogue.Find(10))->characterName, "MAYOR");
    // The number in energyItem is an item id, resolved to the very item that Find returns for it.
    EXPECT_EQ(catalogue.EnergyItem(), catalogue.Find(2));

    struct Case {
        const char* what;
        // Changes a copy of the valid file. When it is null, the loop feeds in text that is cut
        // off in the middle instead.
        std::function<void(nlohmann::json&)> spoil;
        std::string expected;  // the record and field named in the error
    };
    // A record is named by its id where it has one; the record without an id is named by its
    // position, items[3]. Faults that concern the file as a whole, such as missing coins or an
    // energy item of the wrong currency, are reported under the record "catalogue".
    const std::vector<Case> cases = {
        {"missing id", [](auto& j) { j["items"][3].erase("id"); }, "field \"items[3].id\""},
        {"unknown kind of currency", [](auto& j) { j["items"][1]["currencyType"] = "GOLD"; },
         "record \"1\", field \"currencyType\""},
        {"id used twice", [](auto& j) { j["items"][4]["id"] = 10; }, "record \"10\", field \"id\""},
        {"token without klonder", [](auto& j) { j["items"][3].erase("character"); },
         "record \"10\", field \"character\": is missing"},
        {"unknown klonder", [](auto& j) { j["items"][3]["character"] = "JESTER"; },
         "record \"10\", field \"character\""},
        {"misspelt field", [](auto& j) { j["items"][0]["icn"] = "x"; }, "record \"0\", field \"icn\""},
        {"energy item not scripted", [](auto& j) { j["energyItem"] = 1; },
         "record \"catalogue\", field \"energyItem\""},
        {"no coins", [](auto& j) { j["items"][1]["id"] = 5; },
         "record \"catalogue\", field \"items\": the coins (id 1) are missing"},
        {"items not a list", [](auto& j) { j["items"] = 3; }, "field \"items\""},
        {"not JSON", nullptr, "not valid JSON"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so the damage doesn't add up.
        auto spoilt = good;
        if (c.spoil) c.spoil(spoilt);
        engine::Log::ClearEntries();
        // The returned errors are not looked at here; the check goes through the log, which was
        // cleared just before so that it holds this case alone.
        data.LoadFromTexts({{"items.json", c.spoil ? spoilt.dump() : "{ \"items\": [ "}});
        EXPECT_FALSE(catalogue.Take(data)) << c.what;
        // The catalogue held five items from the valid load, so a failed Take empties it and
        // doesn't keep the old contents.
        EXPECT_TRUE(catalogue.Items().empty()) << c.what;
        EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "items.json: " + c.expected)) << c.what;
    }
}

TEST(ItemCatalogue, TheShippedJarsDrawTokensPetFoodsAndOrbsAndATokenRowMustNameAToken) {
    engine::DataRegistry data;
    engine::EngineData::Register(data);
    ItemCatalogue::Register(data);
    ASSERT_TRUE(data.Load().Empty());
    ItemCatalogue catalogue;
    ASSERT_TRUE(catalogue.Take(data));
    for (int id : {40, 41}) {
        auto* jar = dynamic_cast<LootJar*>(catalogue.Find(id));
        ASSERT_NE(jar, nullptr) << id;
        // Eight token rows in each jar. The loops below then check that each row points at an item
        // of the right sort.
        EXPECT_EQ(jar->tokens.dropRates.size(), 8u) << id;
        for (const DropRate& row : jar->tokens.dropRates)
            EXPECT_NE(dynamic_cast<TokenItem*>(row.inventoryItem), nullptr);
        for (const DropRate& row : jar->petFoods.dropRates)
            EXPECT_NE(dynamic_cast<Cats::Fish*>(row.inventoryItem), nullptr);
        for (const DropRate& row : jar->orbs.dropRates)
            EXPECT_EQ(row.inventoryItem->currencyType, CurrencyType::ORB);
        EXPECT_GT(jar->tokenCount, 0);
    }

    // A registry of its own for the faulty jar. Its token row names item 1, which exists but is
    // the coins, and its orb row names item 99, which no record defines.
    engine::DataRegistry bad;
    ItemCatalogue::Register(bad);
    const auto errors = bad.LoadFromTexts({{"items.json", R"({"energyItem": 2, "items": [
        {"id": 0, "name": "Gems", "currencyType": "GEM"}, {"id": 1, "name": "Coins", "currencyType": "COIN"},
        {"id": 2, "name": "Energy", "currencyType": "SCRIPTED", "scriptIndex": 0},
        {"id": 40, "name": "Jar", "kind": "lootjar", "currencyType": "NONE",
         "jar": {"tokens": {"rows": [{"item": 1, "rate": 10}]}, "orbs": {"rows": [{"item": 99, "rate": 5}]}}}]})"}});
    // Both faults are reported by one load, so reading goes on after the first. The orb error
    // comes first, although the tokens stand first in the text.
    ASSERT_EQ(errors.All().size(), 2u);
    EXPECT_NE(errors.All()[0].ToString().find("jar.orbs.rows[0].item"), std::string::npos)
        << errors.All()[0].ToString();
    EXPECT_NE(errors.All()[1].ToString().find("jar.tokens.rows[0].item"), std::string::npos)
        << errors.All()[1].ToString();
}
