// A klonder's death in the arena: two seconds later the game-over screen (nobody left) or a swap
// that ignores the cooldown; a dead klonder healed afterwards stays dead for swapping.
#include <gtest/gtest.h>

#include "combat/hits/AttackHitValues.h"
#include "combat/vitals/Vital.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/PlayerPackage.h"
#include "player/team/SwapManager.h"
#include "stage/GameOverMenu.h"
#include "support/ArenaFixture.h"
#include "support/CombatTestKit.h"

namespace {

constexpr int kSecond = 60;

class DeathAndSwapTest : public ArenaFixture {
protected:
    // A game-over screen in the arena; each game-over it is shown starts its revive offer.
    void CountGameOvers() { engine::GameObject::Create("Game Over")->AddComponent<GameOverMenu>(); }
    static void Kill(const ArenaFighter& f) { f.hp->Consume(f.hp->total * 2); }
};

TEST_F(DeathAndSwapTest, ATeamOfOneGoesToGameOverTwoSecondsAfterItsDeath) {
    ArenaOptions o;
    o.team = {"tavrin"};
    Rebuild(o);
    CountGameOvers();
    Kill(arena.ActiveKlonder());
    Step(2 * kSecond - 2);
    EXPECT_EQ(GameOversShown(), 0);
    Step(3);
    EXPECT_EQ(GameOversShown(), 1);
}

TEST_F(DeathAndSwapTest, TheReserveComesInTwoSecondsLaterEvenDuringTheSwapCooldown) {
    CountGameOvers();
    ArenaFighter lead = arena.Klonder(0);
    ArenaFighter reserve = arena.Klonder(1);
    lead.energy()->Init(60, 100);
    arena.swaps->SetSwapCooldown();
    ASSERT_FALSE(arena.swaps->CanSwap());
    Kill(lead);
    Step(2 * kSecond + 1);
    EXPECT_EQ(arena.team->currentPlayer.get(), reserve.player());
    EXPECT_EQ(GameOversShown(), 0);
    EXPECT_FLOAT_EQ(lead.energy()->current, 10.0f) << "the forced swap still costs 50 energy";
}

// A pet's HP steal (or a summon's hit reported for the klonder) must not bring a body back.
TEST_F(DeathAndSwapTest, ADeadKlonderIsNotHealedAndStaysOutOfTheSwapWhateverItsMeterReads) {
    QuestRecorder quests;
    CountGameOvers();
    ArenaFighter lead = arena.Klonder(0);
    ArenaFighter reserve = arena.Klonder(1);
    MakePets(Cats::ComputationStat::NORMAL_HP_STEAL, 5);
    lead.playerAction()->GetPetBonusStats();  // read at start; the pets came later
    ASSERT_EQ(lead.playerAction()->_petHpOnNormalHit, 5);

    Kill(lead);
    HitBox::KillResult none;
    none.Init();
    lead.playerAction()->OnHasHitEffect(3, 120, none, lead.playerAction()->normalAttackHitValues[0]);
    EXPECT_FLOAT_EQ(lead.hp->current, 0.0f);
    EXPECT_EQ(quests.Values(DailyQuestManager::QuestEvent::DAMAGE_DEALT), std::vector<int>{120});

    ASSERT_TRUE(StepUntil([&] { return arena.team->currentPlayer.get() == reserve.player(); }, 3 * kSecond));
    lead.hp->Add(50);  // any heal that reaches the body
    EXPECT_FALSE(arena.team->playerPackageInstances[0]->IsPlayerAlive());
    EXPECT_EQ(arena.team->GetSwappablePackageIndex(), -1);
    Kill(reserve);
    Step(2 * kSecond + 1);
    EXPECT_EQ(GameOversShown(), 1) << "nobody is left";
}

}  // namespace
