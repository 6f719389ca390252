// The klonders' move records load with the rest of the shipped design data, and a broken one is
// reported with its file, record and field.
#include <gtest/gtest.h>

#include <algorithm>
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

// Replaces the first `from` in `file`; false when the file does not hold it.
bool Replace(std::map<std::string, std::string>& files, const std::string& file, const std::string& from,
             const std::string& to) {
    std::string& text = files.at(file);
    const std::size_t at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

engine::DataErrors Load(const std::map<std::string, std::string>& files) {
    engine::DataRegistry registry;
    ArenaScene::RegisterTypes(registry);
    return registry.LoadFromTexts(files);
}

engine::DataErrors LoadWith(const std::string& file, const std::string& from, const std::string& to) {
    std::map<std::string, std::string> files = DesignDataFiles();
    EXPECT_TRUE(Replace(files, file, from, to)) << from;
    return Load(files);
}

using PlayerFighterDataTest = EngineFixture;

// A klonder needs the skill of its jump or charge attack only while it lists that move: the
// shipped record with the skill taken away is refused, and loads again once the move goes too.
TEST_F(PlayerFighterDataTest, AMovesSkillIsNeededOnlyWhileTheKlonderListsTheMove) {
    const struct {
        const char* skillField;
        const char* skill;
        const char* move;
        UnlockablePlayerMovesName name;
    } rows[] = {
        {"jumpAttackSkill", R"("jumpAttackSkill": "tavrin_jump_attack",)", R"("JUMP_ATTACK", )",
         UnlockablePlayerMovesName::JUMP_ATTACK},
        {"chargeSkill", R"("chargeSkill": "tavrin_charge",)", R"("CHARGE_ATTACK", )",
         UnlockablePlayerMovesName::CHARGE_ATTACK},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.skillField);
        std::map<std::string, std::string> files = DesignDataFiles();
        ASSERT_TRUE(Replace(files, "combat/player_fighters.json", row.skill, ""));
        EXPECT_TRUE(Load(files).Has("combat/player_fighters.json", "tavrin", row.skillField));

        ASSERT_TRUE(Replace(files, "tutorial/unlockable_moves.json", row.move, ""));
        engine::DataRegistry registry;
        ArenaScene::RegisterTypes(registry);
        const engine::DataErrors errors = registry.LoadFromTexts(files);
        EXPECT_TRUE(errors.Empty()) << errors.Message();
        const PlayerFighterData* tavrin = PlayerFighterData::Find("tavrin", registry);
        ASSERT_TRUE(tavrin && tavrin->unlockableMoves);
        const auto& moves = tavrin->unlockableMoves->movesData;
        EXPECT_EQ(std::count(moves.begin(), moves.end(), row.name), 0);
    }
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
