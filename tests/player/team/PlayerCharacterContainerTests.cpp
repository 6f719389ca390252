#include <gtest/gtest.h>

#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterSelectData.h"
#include "player/team/SwapManager.h"
#include "stage/FighterBuilder.h"
#include "support/ArenaFixture.h"
#include "support/CombatTestKit.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class PlayerCharacterContainerTest : public EngineFixture {};

}  // namespace

TEST_F(PlayerCharacterContainerTest, TeamIsBuiltFromTheChosenKlondersWithTheFirstOneInPlay) {
    KlonderParts tavrin = MakeKlonderTemplate("Tavrin");
    KlonderParts mayor = MakeKlonderTemplate("Mayor");
    std::vector<Player*> created;
    PlayerCharacterContainer::OnPlayerInstantiated.Add([&created](Player* p) { created.push_back(p); });

    PlayerCharacterContainer::InstantiatePackages({{tavrin.package, 7}, {mayor.package, 3}});
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    ASSERT_TRUE(team);
    EXPECT_EQ(team->gameObject()->name(), "Player Character Container");
    ASSERT_EQ(team->playerPackageInstances.size(), 2u);
    ASSERT_EQ(created.size(), 2u);
    KlonderParts lead = KlonderParts::Of(team->playerPackageInstances[0].get());
    KlonderParts reserve = KlonderParts::Of(team->playerPackageInstances[1].get());
    EXPECT_NE(lead.package, tavrin.package);  // copies, not the templates
    EXPECT_EQ(created[0], lead.player);
    EXPECT_EQ(lead.player->level, 7);
    EXPECT_EQ(reserve.player->level, 3);
    EXPECT_TRUE(lead.package->gameObject()->activeSelf());
    EXPECT_FALSE(reserve.package->gameObject()->activeSelf());
    EXPECT_EQ(team->currentPlayer.get(), lead.player);
    EXPECT_EQ(team->packageUsedIndex, 0);
    EXPECT_EQ(team->GetPackagePlayer(1), reserve.player);
    EXPECT_EQ(team->GetPackagePlayer(2), nullptr);
}

TEST_F(PlayerCharacterContainerTest, EmptyFirstSlotLetsTheFirstChosenKlonderLead) {
    KlonderParts mayor = MakeKlonderTemplate("Mayor");
    PlayerCharacterContainer::InstantiatePackages({{nullptr, 1}, {mayor.package, 4}});
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    ASSERT_TRUE(team);
    EXPECT_EQ(team->playerPackageInstances[0].get(), nullptr);
    EXPECT_EQ(team->packageUsedIndex, 1);
    ASSERT_TRUE(team->currentPlayer);
    EXPECT_EQ(team->currentPlayer->level, 4);
    EXPECT_TRUE(team->playerPackageInstances[1]->gameObject()->activeSelf());
    EXPECT_EQ(team->GetSwappablePackageIndex(), -1);
}

TEST_F(PlayerCharacterContainerTest, NoKlonderChosenBuildsNoTeam) {
    PlayerCharacterContainer::InstantiatePackages({{nullptr, 1}, {nullptr, 1}});
    EXPECT_FALSE(PlayerCharacterContainer::instance);
    EXPECT_TRUE(LogHas(LogLevel::Error, "no klonder chosen"));
    PlayerCharacterContainer::InstantiatePackages({});
    EXPECT_FALSE(PlayerCharacterContainer::instance);
}

TEST_F(PlayerCharacterContainerTest, ReservesAreFoundByLifeAndOnlyTheDeadAreSwitchedOff) {
    KlonderParts a = MakeKlonderTemplate("A");
    KlonderParts b = MakeKlonderTemplate("B");
    KlonderParts c = MakeKlonderTemplate("C");
    PlayerCharacterContainer::InstantiatePackages({{a.package, 1}, {b.package, 1}, {c.package, 1}});
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    std::vector<KlonderParts> k;
    for (auto& p : team->playerPackageInstances) {
        p->gameObject()->SetActive(true);
        k.push_back(KlonderParts::Of(p.get()));
    }
    Step();
    for (auto& parts : k) SetMeters(parts, 100, 0);
    team->SetActivePackage(1, false);
    team->SetActivePackage(2, false);

    EXPECT_EQ(team->GetSwappablePackageIndex(), 1);
    EXPECT_EQ(team->GetDeadPlayerIndex(), 0);  // nobody dead: the active one
    team->DisableDeadPlayer();
    EXPECT_TRUE(k[0].package->gameObject()->activeSelf());

    k[1].hp->current = 0;
    EXPECT_EQ(team->GetSwappablePackageIndex(), 2);
    EXPECT_EQ(team->GetDeadPlayerIndex(), 1);
    team->SetActivePackage(1, true);
    team->DisableDeadPlayer();
    EXPECT_FALSE(k[1].package->gameObject()->activeSelf());
    k[2].hp->current = 0;
    EXPECT_EQ(team->GetSwappablePackageIndex(), -1);
}

namespace {

// The shipped design data: the chosen klonders' packages are built from their fighter records.
class RosterTeamTest : public ArenaFixture {
protected:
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
    rolled.package = bare.package = tavrin;
    rolled.data.currentLevel = 7;
    bare.data.currentLevel = 3;
    rolled.unlockableMoves = UnlockablePlayerMoves::Of({Move::DODGE_ROLL, Move::DASH_ATTACK});
    manager->selectedCharactersData = {&rolled, &bare};

    PlayerCharacterContainer::InstantiatePackages();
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
    EXPECT_EQ(leadMoves[0]->moveName, Move::DODGE_ROLL);
    const auto* shipped = UnlockablePlayerMovesData::Find("tavrin", engine::DataRegistry::Main());
    ASSERT_TRUE(shipped);
    EXPECT_EQ(reserve.action->unlockableMoves.movesData.size(), shipped->movesData.size())
        << "the package's own list stays";
}

TEST_F(RosterTeamTest, AKlonderWithoutAPackageLeavesItsSlotEmptyWithAnErrorLine) {
    auto* manager = GameObject::Create("Game Manager")->AddComponent<GameManager>();
    CharacterSelectData kitless, tavrin;
    kitless.data.characterName = "MAYOR";
    tavrin.package = FighterBuilder::Find("tavrin", FighterData::Kind::PLAYER);
    manager->selectedCharactersData = {&kitless, &tavrin};

    PlayerCharacterContainer::InstantiatePackages();
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    ASSERT_TRUE(team);
    EXPECT_FALSE(team->playerPackageInstances[0]);
    EXPECT_EQ(team->packageUsedIndex, 1) << "the first klonder that has a package leads";
    EXPECT_TRUE(engine::Log::Contains("no package for MAYOR"));
}
