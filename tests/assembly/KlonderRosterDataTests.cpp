// How the roster loads from klonders.json: the roster follows the file's order, each klonder is
// linked to its token, orb and gate stage, an absent cap or curve set takes the defaults, and a
// klonder that contradicts itself, or lacks the fighter it plays or its moves, is refused naming
// the file, the record and the field.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "assembly/GameData.h"
#include "assembly/scenes/SceneData.h"
#include "core/items/TokenItem.h"
#include "engine/data/DataRegistry.h"
#include "support/DesignDataFiles.h"
#include "support/engine/EngineFixture.h"

namespace {

class KlonderRosterData : public EngineFixture {
protected:
    // The shipped design data with klonders.json replaced by `roster`.
    engine::DataErrors Load(const std::string& roster) {
        GameData::RegisterTypes(registry_);
        auto files = DesignDataFiles();
        files["klonders.json"] = roster;
        return registry_.LoadFromTexts(files);
    }
    // A klonder playing its own fighter (its name in lower case) with the starting klonder's moves,
    // unless told otherwise; an empty package or moves leaves that field out.
    static std::string Klonder(int id, const char* name, int token, int orb, const std::string& more = "",
                               std::optional<std::string> package = std::nullopt,
                               const std::string& moves = "tavrin") {
        if (!package) {
            package.emplace();
            for (const char* c = name; *c; ++c) *package += static_cast<char>(std::tolower(*c));
        }
        std::string kit;
        if (!package->empty()) kit += ", \"package\": \"" + *package + "\"";
        if (!moves.empty()) kit += ", \"unlockableMoves\": \"" + moves + "\"";
        return "{\"id\": " + std::to_string(id) + ", \"characterName\": \"" + name +
               "\", \"tansan\": " + std::to_string(token) + ", \"orb\": " + std::to_string(orb) + more + kit +
               "}";
    }
    engine::DataRegistry registry_;
};

TEST_F(KlonderRosterData, TheRosterFollowsTheFileAndLinksItemsAndStages) {
    const engine::DataErrors errors =
        Load("{\"startingKlonder\": 1, \"klonders\": [" +
             Klonder(1, "MAYOR", 11, 21, ", \"requiredStage\": \"chapter1_stage2\"") + ", " +
             Klonder(0, "TAVRIN", 10, 20, ", \"alwaysUnlocked\": true, \"startingLevelCap\": 15") + "]}");
    ASSERT_TRUE(errors.Empty()) << errors.Message();
    SceneData data;
    ASSERT_TRUE(data.Take(registry_));
    ASSERT_EQ(data.klonders.size(), 2u);
    const CharacterSelectData& mayor = *data.klonders[0];
    const CharacterSelectData& tavrin = *data.klonders[1];
    EXPECT_EQ(mayor.characterName, Character::CharacterName::MAYOR) << "file order, not id order";
    EXPECT_EQ(mayor.requiredStage, data.FindStage("chapter1_stage2"));
    EXPECT_EQ(tavrin.requiredStage, nullptr);
    for (const CharacterSelectData* k : {&mayor, &tavrin}) {
        auto* token = dynamic_cast<TokenItem*>(k->tansan);
        ASSERT_TRUE(token) << k->data.characterName;
        EXPECT_EQ(token->characterData, k) << "the token knows its klonder";
        ASSERT_TRUE(k->orb);
        EXPECT_EQ(k->orb->currencyType, InventoryItem::CurrencyType::ORB);
    }
    EXPECT_TRUE(tavrin.alwaysUnlocked);
    EXPECT_FALSE(mayor.alwaysUnlocked);
    EXPECT_EQ(tavrin.startingLevelCap, 15);
    EXPECT_EQ(data.klonderLevelCap, 120) << "no cap in the file: the default";
    EXPECT_EQ(data.klonderCostCurves.levelUpCostGrowthCurve.GetLevelValue(1),
              KlonderCostCurves{}.levelUpCostGrowthCurve.GetLevelValue(1))
        << "no curves in the file: the defaults";
}

TEST_F(KlonderRosterData, AKlonderThatContradictsItselfIsRefusedByField) {
    struct Case {
        const char* what;
        std::string klonder;
        const char* field;
    };
    const Case cases[] = {
        {"starting above its cap",
         Klonder(0, "TAVRIN", 10, 20, ", \"startingLevel\": 12, \"startingLevelCap\": 10"), "startingLevel"},
        {"a name that is no klonder", Klonder(0, "NOBODY", 10, 20, "", "tavrin"), "character"},
        {"an orb that is a token", Klonder(0, "TAVRIN", 10, 11), "orb"},
        {"another klonder's fighter", Klonder(0, "MAYOR", 11, 21, "", "tavrin"), "package"},
        {"no fighter to play", Klonder(0, "TAVRIN", 10, 20, "", ""), "package"},
        {"no moves for the tutorial", Klonder(0, "TAVRIN", 10, 20, "", std::nullopt, ""), "unlockableMoves"},
    };
    for (const Case& c : cases) {
        registry_.Reset();
        const engine::DataErrors errors = Load("{\"startingKlonder\": 0, \"klonders\": [" + c.klonder + "]}");
        EXPECT_TRUE(errors.Has("klonders.json", "0", c.field)) << c.what << ": " << errors.Message();
        EXPECT_EQ(errors.Count(), 1u) << c.what << ": " << errors.Message();
    }
}

}  // namespace
