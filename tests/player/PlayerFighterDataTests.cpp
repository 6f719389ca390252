// The klonders' move records load with the rest of the shipped design data, and a broken one is
// reported with its file, record and field.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/data/DataRegistry.h"
#include "player/PlayerFighterData.h"
#include "player/SkillData.h"
#include "player/UnlockablePlayerMoves.h"
#include "stage/ArenaScene.h"
#include "support/DesignDataFiles.h"
#include "support/engine/EngineFixture.h"

namespace {

engine::DataErrors LoadWith(const std::string& file, const std::string& from, const std::string& to) {
    std::map<std::string, std::string> files = DesignDataFiles();
    std::string& text = files.at(file);
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    engine::DataRegistry registry;
    ArenaScene::RegisterTypes(registry);
    return registry.LoadFromTexts(files);
}

using PlayerFighterDataTest = EngineFixture;

TEST_F(PlayerFighterDataTest, TheStartingKlonderHasItsWholeMoveSet) {
    engine::DataRegistry registry;
    ArenaScene::RegisterTypes(registry);
    ASSERT_TRUE(registry.LoadFromTexts(DesignDataFiles()).Empty());
    const PlayerFighterData* tavrin = PlayerFighterData::Find("tavrin", registry);
    ASSERT_TRUE(tavrin);
    ASSERT_TRUE(tavrin->unlockableMoves);
    EXPECT_EQ(tavrin->unlockableMoves->movesData.size(), 6u);
    ASSERT_TRUE(tavrin->chargeSkill && tavrin->jumpAttackSkill);
    EXPECT_GT(tavrin->chargeSkill->durationArmor, 0);
    EXPECT_GT(tavrin->jumpAttackSkill->GetCost().cost, 0);
    EXPECT_TRUE(tavrin->critFlair);
    EXPECT_GT(tavrin->dodgeSpeed, 0.0f);
    EXPECT_EQ(tavrin->priorityTags, std::vector<std::string>{"Enemy"});
}

TEST_F(PlayerFighterDataTest, ABrokenMoveSetNamesItsFileRecordAndField) {
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* errorFile;
        const char* record;
        const char* field;
    } rows[] = {
        // The finisher of the 5-step combo must say so.
        {"combat/fighters.json", R"("remarks": "5")", R"("remarks": "6")", "combat/player_fighters.json",
         "tavrin", "unlockableMoves"},
        {"combat/action_clips.json", R"("dashAttackClip": "tavrin_dash_attack")",
         R"("throwItemClip": "tavrin_jump")", "combat/player_fighters.json", "tavrin", "unlockableMoves"},
        {"combat/player_fighters.json", R"("chargeSkill": "tavrin_charge")",
         R"("chargeSkill": "tavrin_chrage")", "combat/player_fighters.json", "tavrin", "chargeSkill"},
        {"combat/player_fighters.json", R"("resbakEnabled": true)", R"("resbakEnabled": 1)",
         "combat/player_fighters.json", "tavrin", "controller.resbakEnabled"},
        {"combat/player_fighters.json", R"("cost": 25)", R"("cost": -5)", "combat/player_fighters.json",
         "tavrin_charge", "skillCost.cost"},
        {"tutorial/unlockable_moves.json", R"("DODGE_ROLL")", R"("DODGE")", "tutorial/unlockable_moves.json",
         "tavrin", "movesData[5]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.to);
        engine::DataErrors errors = LoadWith(row.file, row.from, row.to);
        EXPECT_TRUE(errors.Has(row.errorFile, row.record, row.field)) << errors.Message();
    }
}

}  // namespace
