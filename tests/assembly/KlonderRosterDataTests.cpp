#include <gtest/gtest.h>

#include "assembly/GameData.h"
#include "assembly/scenes/SceneData.h"
#include "combat/fighter/FighterData.h"
#include "core/items/TokenItem.h"
#include "engine/data/DataRegistry.h"
#include "support/engine/EngineFixture.h"

namespace {
class KlonderRosterData : public EngineFixture {};
}  // namespace

// The shipped roster: the eight klonders in roster order, each linked to its own token and orb,
// with the roster's cap and cost curves.
TEST_F(KlonderRosterData, TheShippedRosterLinksEveryKlonderToItsItemsStageAndFighter) {
    engine::DataRegistry registry;
    ASSERT_TRUE(GameData::Check(KLONDERS_DATA_DIR, registry).Empty());
    SceneData data;
    ASSERT_TRUE(data.Take(registry));
    ASSERT_EQ(data.klonders.size(), Character::kCharacterNames.size());
    for (std::size_t i = 0; i < data.klonders.size(); ++i) {
        const CharacterSelectData& k = *data.klonders[i];
        SCOPED_TRACE(k.data.characterName);
        EXPECT_EQ(k.characterName, static_cast<Character::CharacterName>(i));
        auto* token = dynamic_cast<TokenItem*>(k.tansan);
        ASSERT_TRUE(token);
        EXPECT_EQ(token->characterName, Character::kCharacterNames.Name(k.characterName));
        EXPECT_EQ(token->characterData, &k);
        ASSERT_TRUE(k.orb);
        EXPECT_EQ(k.orb->currencyType, InventoryItem::CurrencyType::ORB);
        EXPECT_FALSE(k.miniPortrait.empty());
        if (k.package) {
            EXPECT_EQ(k.package->characterName, k.characterName);
        }
    }
    const CharacterSelectData& tavrin = *data.klonders[0];
    EXPECT_TRUE(tavrin.alwaysUnlocked);
    ASSERT_TRUE(tavrin.package);
    EXPECT_FALSE(tavrin.unlockableMoves.movesData.empty());
    EXPECT_EQ(data.klonders[1]->requiredStage, data.FindStage("chapter1_stage1"));
    EXPECT_EQ(data.klonderLevelCap, 120);
    EXPECT_EQ(data.klonderCostCurves.levelUpCostGrowthCurve.GetLevelValue(1), 100);
    EXPECT_EQ(data.klonderCostCurves.orbCostCurve.GetLevelValue(120), 50);
}
