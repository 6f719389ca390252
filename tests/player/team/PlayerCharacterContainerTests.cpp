/*
 * Builds teams from klonder templates and checks who leads, who can be swapped in and who gets
 * switched off. InstantiatePackages takes a template and a level for each slot and publishes the
 * container through the static `instance`, where the tests pick it up. Slots keep their index even
 * when empty, and `packageUsedIndex` and `currentPlayer` both point to the klonder in play.
 * Lookups that find no one answer with -1 or null, except the search for the dead, which falls
 * back to the active klonder.
 */
#include <gtest/gtest.h>

#include "engine/util/Log.h"
#include "player/team/SwapManager.h"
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
    // Added before the team is built, since the event is raised during the build, once for each
    // klonder and the first one first.
    PlayerCharacterContainer::OnPlayerInstantiated.Add([&created](Player* p) { created.push_back(p); });

    PlayerCharacterContainer::InstantiatePackages({{tavrin.package, 7}, {mayor.package, 3}});
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    ASSERT_TRUE(team);
    EXPECT_EQ(team->gameObject()->name(), "Player Character Container");
    ASSERT_EQ(team->playerPackageInstances.size(), 2u);
    ASSERT_EQ(created.size(), 2u);
    // The parts are looked up from the team's own copies, as the templates' parts are not the ones
    // in play.
    KlonderParts lead = KlonderParts::Of(team->playerPackageInstances[0].get());
    KlonderParts reserve = KlonderParts::Of(team->playerPackageInstances[1].get());
    EXPECT_NE(lead.package, tavrin.package);  // copies, not the templates
    EXPECT_EQ(created[0], lead.player);
    // The two levels differ, so a mix-up between the slots would show.
    EXPECT_EQ(lead.player->level, 7);
    EXPECT_EQ(reserve.player->level, 3);
    EXPECT_TRUE(lead.package->gameObject()->activeSelf());
    EXPECT_FALSE(reserve.package->gameObject()->activeSelf());
    EXPECT_EQ(team->currentPlayer.get(), lead.player);
    EXPECT_EQ(team->packageUsedIndex, 0);
    EXPECT_EQ(team->GetPackagePlayer(1), reserve.player);
    // Index 2 is one past a team of two and gives null.
    EXPECT_EQ(team->GetPackagePlayer(2), nullptr);
}

TEST_F(PlayerCharacterContainerTest, EmptyFirstSlotLetsTheFirstChosenKlonderLead) {
    KlonderParts mayor = MakeKlonderTemplate("Mayor");
    // The empty slot is kept, so Mayor stays at index 1 and leads from there.
    PlayerCharacterContainer::InstantiatePackages({{nullptr, 1}, {mayor.package, 4}});
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    ASSERT_TRUE(team);
    EXPECT_EQ(team->playerPackageInstances[0].get(), nullptr);
    EXPECT_EQ(team->packageUsedIndex, 1);
    ASSERT_TRUE(team->currentPlayer);
    EXPECT_EQ(team->currentPlayer->level, 4);
    EXPECT_TRUE(team->playerPackageInstances[1]->gameObject()->activeSelf());
    // No reserve: slot 0 is empty and slot 1 is already in play.
    EXPECT_EQ(team->GetSwappablePackageIndex(), -1);
}

TEST_F(PlayerCharacterContainerTest, NoKlonderChosenBuildsNoTeam) {
    // Slots that are all empty and a list without slots end the same way, with no container.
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
        // All three are switched on for one step, so the reserves get an update too before their
        // meters are written; SetActivePackage then puts them back on the bench.
        p->gameObject()->SetActive(true);
        k.push_back(KlonderParts::Of(p.get()));
    }
    Step();
    for (auto& parts : k) SetMeters(parts, 100, 0);
    team->SetActivePackage(1, false);
    team->SetActivePackage(2, false);

    EXPECT_EQ(team->GetSwappablePackageIndex(), 1);
    EXPECT_EQ(team->GetDeadPlayerIndex(), 0);  // nobody dead: the active one
    // Index 0 was just the fallback answer, so the living klonder in play must stay on.
    team->DisableDeadPlayer();
    EXPECT_TRUE(k[0].package->gameObject()->activeSelf());

    // Health alone is written here, and both lookups change with it: the reserve moves on from 1
    // to 2, and 1 is now the dead one.
    k[1].hp->current = 0;
    EXPECT_EQ(team->GetSwappablePackageIndex(), 2);
    EXPECT_EQ(team->GetDeadPlayerIndex(), 1);
    // Switched on again so that DisableDeadPlayer has something to switch off.
    team->SetActivePackage(1, true);
    team->DisableDeadPlayer();
    EXPECT_FALSE(k[1].package->gameObject()->activeSelf());
    // Both reserves are dead now, and the living klonder in play does not count as one.
    k[2].hp->current = 0;
    EXPECT_EQ(team->GetSwappablePackageIndex(), -1);
}
