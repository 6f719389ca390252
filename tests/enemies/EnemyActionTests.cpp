/*
 * Checks how an enemy reacts to hits, death, armour, juggling and difficulty, with fighters built
 * directly on the engine and no arena. The first Step after building one lets it work out its hit
 * points, level and armour, so difficulty, stage level and battle stats are set before it. Tests
 * then call OnBeingHit, Consume, KnockUp or DoAttack themselves and read the counters, so no enemy
 * decisions get in the way.
 */
#include <gtest/gtest.h>

#include "enemies/Enemy.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyHpVital.h"
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "stage/Stage.h"
#include "stage/StageDropManager.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;
using Element = WeaknessTriangle::Element;

namespace {

class EnemyActionTest : public EngineFixture {
protected:
    static auto Grunt(const char* name = "Grunt", Vector2 at = {0, 0}, int hp = 100) {
        return MakeFighter<Enemy, EnemyAction, EnemyHpVital>(name, at, Element::SCISSORS, 10, hp);
    }
    // The setting lives on the manager instance, which must therefore exist first. Call this
    // before the fighters' first Step. Difficulty counts from 0, so 2 picks the third multiplier
    // and the hard armour count.
    static void Difficulty(int d) {
        GameManager::CreateInstance();
        GameManager::instance->stageDifficulty = d;
    }
};

}  // namespace

// Every consume at zero reports the zero again; the enemy still drops its coins and raises its
// death event once.
TEST_F(EnemyActionTest, DeathHappensOnceSoCoinsAndTheDeathEventComeOnce) {
    auto* drops = GameObject::Create("Drops")->AddComponent<StageDropManager>();
    auto g = Grunt();
    Step();
    int deaths = 0;
    GameEventManager::RegisterDeathEvent([&deaths](Character&) { ++deaths; });
    // An arbitrary mark: finding 4 on the active curve later shows that the default knock-up was
    // the one used.
    g.action->knockUpDefault.knockUpDuration = 4;

    // 150 against 100 hit points kills outright; the next two calls report the death again and
    // must add nothing.
    g.hp->Consume(150);
    g.hp->Consume(10);
    g.action->OnDeath();
    EXPECT_TRUE(g.action->isDead);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(drops->dropInfoQueue.size(), 1u);  // one request of the template's 5 coins
    EXPECT_FALSE(g.hitBox->enabled());
    EXPECT_FLOAT_EQ(g.knockUp->knockUpCurve.knockUpDuration, 4);  // a dead enemy is always knocked up
}

TEST_F(EnemyActionTest, HpAndArmourFollowTheStageDifficulty) {
    Difficulty(2);
    auto three = Grunt("Three", {0, 0}, 35);
    // At difficulty 2 the third factor applies: 35 x 2 = 70. The other list ends at index 1, so
    // that enemy keeps its plain 35 and a warning is logged.
    three.hp->hpDifficultyMultipliers = {1, 1.5f, 2};
    auto two = Grunt("Two", {3, 0}, 35);
    two.hp->hpDifficultyMultipliers = {1, 1.5f};
    three.action->battleStats.fragmentArmorLevel = 1;
    three.action->battleStats.fragmentArmorCountHard = 4;
    Step();
    EXPECT_EQ(three.hp->currentInt(), 70);
    EXPECT_EQ(three.hp->total, 70);
    EXPECT_EQ(two.hp->currentInt(), 35);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);  // the short list, said once
    // A second start must neither scale the hit points again nor repeat the warning.
    two.character->Start();
    EXPECT_EQ(two.hp->currentInt(), 35);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_EQ(three.action->fragmentArmorLevel, 1);
    EXPECT_EQ(three.action->fragmentArmorCount, 4);
}

TEST_F(EnemyActionTest, FragmentArmourAbsorbsFlinchesBreaksAndComesBackWhole) {
    Difficulty(1);
    auto g = Grunt("Grunt", {0, 0}, 1000);
    g.action->battleStats.fragmentArmorLevel = 1;
    g.action->battleStats.fragmentArmorCountMedium = 3;
    auto player = MakeFighter("Klonder", {-2, 0});
    Step();
    // Hits one to three take the armour from 3 to 2, 1 and 0 without a flinch; only the fourth,
    // with nothing left to absorb it, flinches.
    for (int hit = 1; hit <= 4; ++hit) {
        g.action->OnBeingHit(player.go->transform(), nullptr);
        SCOPED_TRACE(hit);
        EXPECT_EQ(g.action->fragmentArmorCount, std::max(0, 3 - hit));
        EXPECT_EQ(g.action->isFlinching(), hit == 4);  // the breaking hit is the third
    }
    g.action->Down(false);  // without a down clip: 3 s
    // 11 frames of 0.3 s make 3.3 s, just past the 3 s on the ground; the armour is back at 3 once
    // the enemy is up.
    Step(11, 0.3f);
    EXPECT_FALSE(g.action->isDown());
    EXPECT_EQ(g.action->fragmentArmorCount, 3);
}

TEST_F(EnemyActionTest, LevelTwoArmourHoldsKnockUpsUntilItBreaks) {
    auto g = Grunt();
    Step();
    g.action->SetSuperArmor(2, 1, false);
    BezeirCurve arc;
    arc.knockUpDuration = 9;
    g.action->KnockUp(arc);
    // Zero means that the arc never reached the knock-up, since its own duration is 9.
    EXPECT_FLOAT_EQ(g.knockUp->knockUpCurve.knockUpDuration, 0);
    g.action->SetSuperArmor(2, 0, true);
    g.action->KnockUp(arc);
    EXPECT_FLOAT_EQ(g.knockUp->knockUpCurve.knockUpDuration, 9);
}

TEST_F(EnemyActionTest, JuggleCountLimitsAirHitsZeroMeansEndlessAndAloftNoneFlinches) {
    auto g = Grunt();
    g.action->battleStats.juggleCount = 2;
    auto endless = Grunt("Endless", {3, 0});
    Step();
    // Set by hand, so the fighters count as aloft without a real knock-up that could land during
    // the test.
    g.knockUp->isActive = true;
    endless.knockUp->isActive = true;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(g.character->CanBeHit(false));
        g.action->OnBeingHit(nullptr, nullptr);
        endless.action->OnBeingHit(nullptr, nullptr);
    }
    // Two hits have used up the count of 2, so a third is refused in the air.
    EXPECT_FALSE(g.character->CanBeHit(false));
    EXPECT_TRUE(endless.character->CanBeHit(false));
    EXPECT_FALSE(endless.action->isFlinching()) << "hit aloft: no flinch";
    g.knockUp->isActive = false;
    EXPECT_TRUE(g.character->CanBeHit(false));  // on the ground it can be hit
    g.action->OnBeingHit(nullptr, nullptr);
    EXPECT_TRUE(g.action->isFlinching()) << "and flinches";
}

TEST_F(EnemyActionTest, AttacksHitOnlyTheTaggedSideAndTheLevelComesFromTheStage) {
    auto* stage = GameObject::Create("Stage")->AddComponent<Stage>();
    // The stage level of 7 and the enemy's own 2 add up to the 9 checked after the first Step.
    stage->stageLevelInfo.level = 7;
    auto g = Grunt();
    g.character->addLevel = 2;
    auto klonder = MakeFighter("Klonder", {1, 0}, Element::SCISSORS, 10, 500, "Player");
    klonder.hitBox->gameObject()->SetTag("Player");
    // It stands only 0.2 from the klonder, so its untouched hit points come from its tag and not
    // from distance.
    auto ally = MakeFighter("Ally", {1, 0.2f}, Element::ROCK, 10, 500, "Enemy");
    Step();
    EXPECT_EQ(g.character->level, 9);
    auto v = MakeHitValues(100, {2, 2}, 1);
    g.action->DoAttack(v.get());
    EXPECT_EQ(klonder.hp->currentInt(), 490);
    EXPECT_EQ(ally.hp->currentInt(), 500);
    EXPECT_TRUE(g.action->IsInAttackRange(klonder.character) == false);  // no range box set
    // The range check can fall back on the basic attack's hit values, so setting them is enough to
    // make the klonder reachable.
    g.action->basicAttackHitValues = v.get();
    EXPECT_TRUE(g.action->IsInAttackRange(klonder.character));
}

TEST_F(EnemyActionTest, SpecialChargesComeBackTogetherAfterTheRefillTime) {
    auto g = Grunt();
    Step();
    for (int i = 0; i < 3; ++i) g.action->ReduceSpecialAttackCount();
    EXPECT_EQ(g.action->specialAttackCount, 0);
    // After 4.8 s nothing is back; one more frame makes 5.1 s and all three charges return at
    // once, not one by one.
    Step(16, 0.3f);  // 4.8 s
    EXPECT_EQ(g.action->specialAttackCount, 0);
    Step(1, 0.3f);
    EXPECT_EQ(g.action->specialAttackCount, 3);
}
