/*
 * Checks how the chosen roster records become fighters. Each test fills GameManager's selection
 * with CharacterSelectData, calls TeamBuilder::InstantiatePackages and reads the outcome from
 * PlayerCharacterContainer, whose slots keep the order of the selection. The packages come from
 * the design data that ArenaFixture loads before each test.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterSelectData.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/FighterBuilder.h"
#include "stage/TeamBuilder.h"
#include "support/ArenaFixture.h"
#include "support/CombatTestKit.h"

using namespace engine;

namespace {

// The shipped design data: the chosen klonders' packages are built from their fighter records.
class RosterTeamTest : public ArenaFixture {
protected:
    // The base SetUp builds the arena from these options, so the arena starts with no enemy
    // positions.
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.enemyPositions = {};
        return o;
    }
};

}  // namespace

TEST_F(RosterTeamTest, EachChosenKlonderIsBuiltFromItsPackageWithTheRostersMovesUnlessItListsNone) {
    using Move = UnlockablePlayerMovesName;
    const FighterData* tavrin = FighterBuilder::Find("tavrin", FighterData::Kind::PLAYER);
    ASSERT_TRUE(tavrin);
    auto* manager = GameObject::Create("Game Manager")->AddComponent<GameManager>();
    CharacterSelectData rolled, bare;
    // Both records share one package, so any difference between the two fighters must come from
    // the records.
    rolled.package = bare.package = tavrin;
    rolled.data.currentLevel = 7;
    bare.data.currentLevel = 3;
    rolled.unlockableMoves = UnlockablePlayerMoves::Of({Move::DODGE_ROLL, Move::DASH_ATTACK});
    // The manager holds the records by address, which is why the fighters' data can be compared
    // with &rolled and &bare below.
    manager->selectedCharactersData = {&rolled, &bare};

    TeamBuilder::InstantiatePackages();
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    ASSERT_TRUE(team);
    ASSERT_EQ(team->playerPackageInstances.size(), 2u);
    KlonderParts lead = KlonderParts::Of(team->playerPackageInstances[0].get());
    KlonderParts reserve = KlonderParts::Of(team->playerPackageInstances[1].get());
    EXPECT_EQ(lead.player->level, 7);
    EXPECT_EQ(reserve.player->level, 3);
    EXPECT_EQ(lead.player->data, &rolled) << "each fighter knows the roster record it stands for";
    EXPECT_EQ(reserve.player->data, &bare);
    const auto& leadMoves = lead.action->unlockableMoves.movesData;
    ASSERT_EQ(leadMoves.size(), 2u);
    // The roster's moves keep their listed order.
    EXPECT_EQ(leadMoves[0]->moveName, Move::DODGE_ROLL);
    const auto* shipped = UnlockablePlayerMovesData::Find("tavrin", engine::DataRegistry::Main());
    ASSERT_TRUE(shipped);
    // The bare record lists no moves, so the reserve fighter must have as many as the package
    // ships with, not zero.
    EXPECT_EQ(reserve.action->unlockableMoves.movesData.size(), shipped->movesData.size())
        << "the package's own list stays";
}

TEST_F(RosterTeamTest, AKlonderWithoutAPackageLeavesItsSlotEmptyWithAnErrorLine) {
    auto* manager = GameObject::Create("Game Manager")->AddComponent<GameManager>();
    CharacterSelectData kitless, tavrin;
    // Its package is left unset; the name is given because the error line must contain it.
    kitless.data.characterName = "MAYOR";
    tavrin.package = FighterBuilder::Find("tavrin", FighterData::Kind::PLAYER);
    manager->selectedCharactersData = {&kitless, &tavrin};

    TeamBuilder::InstantiatePackages();
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    ASSERT_TRUE(team);
    // The slot stays in place, empty, so slot numbers still match the selection: tavrin keeps
    // index 1 and leads from there. Code that walks the slots must expect an empty one.
    EXPECT_FALSE(team->playerPackageInstances[0]);
    EXPECT_EQ(team->packageUsedIndex, 1) << "the first klonder that has a package leads";
    // The log is cleared when the arena is built, so an earlier test cannot have left this line.
    EXPECT_TRUE(engine::Log::Contains("no package for MAYOR"));
}
