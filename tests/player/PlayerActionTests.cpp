/*
 * Plays a player fighter through its action component and checks what reaches the other systems:
 * vitals, pets, quests, combo meters and the knock-up arc. The fixture's helper builds the fighter
 * and a Step lets the new components start. After that a test sets timers, counters or flags by
 * hand and calls the action's hooks directly, without waiting for animations. Pet bonuses come
 * from one shared CatSystem, so its stats must be in place before the hit they should affect. The
 * damage figures rest on a base attack of 40.
 */
#include <gtest/gtest.h>

#include "combat/combo/BurstComboManager.h"
#include "combat/combo/ComboManager.h"
#include "combat/fighter/CharacterBoundsController.h"
#include "combat/vitals/PlayerHpVital.h"
#include "engine/util/Random.h"
#include "flow/GameEventManager.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/input/NewPlayerController.h"
#include "stage/GameOverMenu.h"
#include "support/CombatTestKit.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;
using Element = WeaknessTriangle::Element;
using QuestEvent = DailyQuestManager::QuestEvent;
using Stat = Cats::ComputationStat;

namespace {

class PlayerActionTest : public EngineFixture {
protected:
    // Writes the summed stats directly, so no pets have to be owned or equipped. The damage and
    // rate stats hold whole percents (10 means 10%), while DMG_UP is a flat amount.
    static Cats::CatSystem* Pets(std::initializer_list<Cats::CatStatValue> stats) {
        auto* pets = GameObject::Create("Pets")->AddComponent<Cats::CatSystem>();
        pets->computedStats = stats;
        return pets;
    }
    static auto Klonder(const char* name = "Klonder", Vector2 at = {0, 0}, int baseAttack = 40,
                        int hp = 1000) {
        auto k = MakeFighter<Player, PlayerAction, PlayerHpVital>(name, at, Element::ROCK, baseAttack, hp,
                                                                  "Player");
        k.go->template AddComponent<NewPlayerController>();
        return k;
    }
};

}  // namespace

// The HP vital reports its zero on every consume that finds it empty; the klonder still dies once.
TEST_F(PlayerActionTest, DeathHappensOnceSoOneSwapAttemptAndOneDeathEventFollow) {
    auto k = Klonder("Klonder", {0, 0}, 40, 100);
    Step();
    int deaths = 0;
    GameEventManager::RegisterDeathEvent([&deaths](Character&) { ++deaths; });
    engine::GameObject::Create("Game Over")->AddComponent<GameOverMenu>();

    k.hp->Consume(150);
    EXPECT_TRUE(k.action->isDead);
    EXPECT_FALSE(k.character->HasControl());
    EXPECT_FALSE(k.hitBox->enabled());
    Step(30);
    k.hp->Consume(10);  // a second hit on the body in the same second
    // Called directly as well, so the once-only rule has to hold in OnDeath itself and not just in
    // the vital that normally leads to it.
    k.action->OnDeath();
    EXPECT_EQ(deaths, 1);
    Step(100);                       // 2.2 s after the death
    EXPECT_EQ(GameOversShown(), 1);  // no living reserve: one game-over, not two
    // The swap attempt is a delayed call. By now it has run and must not have queued another.
    EXPECT_FALSE(k.action->IsInvoking("TrySwap"));

    // Revived by the game-over screen, it can die again.
    k.action->Revive();
    EXPECT_TRUE(k.character->HasControl());
    // Far more than the maximum of 100, so it kills whatever amount Revive gave back.
    k.hp->Consume(1000);
    EXPECT_EQ(deaths, 2);
}

TEST_F(PlayerActionTest, OutgoingHitAddsPetBonusesAndAirborneDamageAndCritsOnlyBasicHits) {
    Pets({{Stat::NORMAL_DMG_UP, 10}, {Stat::DMG_UP, 3}});
    auto k = Klonder();
    Step();
    auto basic = MakeHitValues(100);
    HitBox::HitProperties p = k.action->GetHitProperties(basic.get());
    EXPECT_EQ(p.damage.damage, 47);  // 40 + int(0.1 x 40) + 3
    // One and a half times the finished damage, cut to an int: 1.5 x 47 = 70.5 gives 70.
    EXPECT_EQ(p.damage.airborneDamage, 70);
    EXPECT_FALSE(p.damage.isCrit);
    EXPECT_EQ(p.sourceCharacter.get(), static_cast<Character*>(k.character));
    EXPECT_FALSE(p.hitsAirborne);

    // Added after the first hit was built, and the second one sees them: the bonuses are read per
    // hit, not stored at start. A rate of 100 makes the crit certain.
    Cats::CatSystem::instance->computedStats.push_back({Stat::NORMAL_CRIT_RATE, 100});
    // Unlike the percent stats, this one is a fraction added to the multiplier.
    Cats::CatSystem::instance->computedStats.push_back({Stat::CRIT_DMG, 0.5f});
    p = k.action->GetHitProperties(basic.get());
    EXPECT_TRUE(p.damage.isCrit);
    // The order matters: the crit multiplies the raw damage first and the percent bonus is taken
    // from the result. Taking it from the raw 40 would give 80 + 4 + 3 = 87.
    EXPECT_EQ(p.damage.damage, 91);  // int(2.0 x 40) = 80, + int(0.1 x 80) + 3
    auto jump = MakeHitValues(100, {2, 2}, 1, AttackType::JUMP);
    EXPECT_FALSE(k.action->GetHitProperties(jump.get()).damage.isCrit);
    EXPECT_TRUE(LogHas(LogLevel::Info, "Checking critrate: "));
}

TEST_F(PlayerActionTest, LandedAttackHealsFromPetsAndReportsDamageCombosAndKills) {
    Pets({{Stat::NORMAL_HP_STEAL, 2}, {Stat::JUMP_HP_STEAL, 1}});
    QuestRecorder quests;
    auto* combos = GameObject::Create("Combos")->AddComponent<ComboManager>();
    auto k = Klonder("Klonder", {0, 0}, 40, 500);
    Step();
    // Starts below the maximum, so the heal can be read off exactly.
    k.hp->Init(400, 500);
    HitBox::KillResult kills;
    kills.Init();
    kills.AddKill(Element::PAPER, 2);
    kills.AddKill(Element::ROCK, 1);
    auto basic = MakeHitValues();
    // Three targets hit for 120 in total. The heal goes by hits, 400 + 3 x 2 = 406, and so does
    // the combo; the quest gets the damage.
    k.action->OnHasHitEffect(3, 120, kills, basic.get());
    EXPECT_EQ(k.hp->currentInt(), 406);
    EXPECT_EQ(quests.Values(QuestEvent::DAMAGE_DEALT), std::vector<int>{120});
    EXPECT_EQ(combos->currentCombo, 3);
    // Kills are reported per element, rock as power and paper as speed. An element without kills
    // sends no event at all, unlike the jump attack's count below.
    EXPECT_EQ(quests.Values(QuestEvent::KO_ENEMY_POWER_TYPE), std::vector<int>{1});
    EXPECT_EQ(quests.Values(QuestEvent::KO_ENEMY_SPEED_TYPE), std::vector<int>{2});
    EXPECT_TRUE(quests.Values(QuestEvent::KO_ENEMY_TECH_TYPE).empty());

    // A jump attack that kills nobody still reports its kill count, 0.
    kills.Init();
    auto jump = MakeHitValues(100, {2, 2}, 1, AttackType::JUMP);
    k.action->OnHasHitEffect(1, 40, kills, jump.get());
    EXPECT_EQ(quests.Values(QuestEvent::KO_ENEMY_W_JUMP_ATTACK), std::vector<int>{0});
    EXPECT_EQ(k.hp->currentInt(), 407);
}

TEST_F(PlayerActionTest, FinishersAndChargeHitsKnockUpAirHitsKeepTheTargetUp) {
    auto k = Klonder();
    auto target = MakeFighter("Target", {1, 0});
    Step();
    // The durations 1, 2 and 3 serve as labels: whichever one turns up on the target tells which
    // curve was chosen.
    k.action->knockUpInitialCurve.knockUpDuration = 1;
    k.action->knockUpSustainCurve.knockUpDuration = 2;
    k.action->knockUpFinisherCurve.knockUpDuration = 3;
    auto third = MakeHitValues();
    third->remarks = "3";
    auto first = MakeHitValues();
    first->remarks = "1";
    auto charge = MakeHitValues(100, {2, 2}, 1, AttackType::CHARGE);
    // A reference, so each check below reads what the latest DetermineKnockUp call left on the
    // target.
    const float& used = target.knockUp->knockUpCurve.knockUpDuration;

    k.action->battleStats.maxAttackCounter = 3;
    EXPECT_TRUE(k.action->DetermineKnockUp(target.character, third.get()));
    EXPECT_FLOAT_EQ(used, 1);
    k.action->battleStats.maxAttackCounter = 5;  // with the 5th step unlocked "3" is no finisher
    EXPECT_FALSE(k.action->DetermineKnockUp(target.character, third.get()));
    EXPECT_TRUE(k.action->DetermineKnockUp(target.character, charge.get()));
    // No frame is stepped in this test, so the airborne state is set by hand. From here even a
    // plain first step knocks up, with the sustain curve, and a charge hit uses the finisher
    // curve.
    target.knockUp->isActive = true;  // in the air on an arc
    EXPECT_TRUE(k.action->DetermineKnockUp(target.character, first.get()));
    EXPECT_FLOAT_EQ(used, 2);
    EXPECT_TRUE(k.action->DetermineKnockUp(target.character, charge.get()));
    EXPECT_FLOAT_EQ(used, 3);
}

TEST_F(PlayerActionTest, GroundHitsCountDownToAKnockUpAndHeldHitsToABreakFree) {
    auto k = Klonder();
    auto enemy = MakeFighter("Enemy", {2, 0});
    Step();
    // 7 marks the default curve, so finding it on the klonder proves that this curve launched it.
    k.action->knockUpDefault.knockUpDuration = 7;
    k.action->OnBeingHit(enemy.go->transform(), nullptr);
    EXPECT_FLOAT_EQ(k.action->flinchTimer, 0.5f);
    k.action->OnBeingHit(enemy.go->transform(), nullptr);
    // Cleared so that the zero read after the third hit proves that this hit began no flinch; the
    // second hit's 0.5 would otherwise still be there.
    k.action->flinchTimer = 0;
    k.action->OnBeingHit(enemy.go->transform(), nullptr);  // the third: flies, does not flinch
    EXPECT_EQ(k.action->downCounter, 0);
    EXPECT_FLOAT_EQ(k.knockUp->knockUpCurve.knockUpDuration, 7);
    EXPECT_FLOAT_EQ(k.action->flinchTimer, 0.0f);
    k.action->GetUp();  // getting up with control refills the count
    EXPECT_EQ(k.action->downCounter, 3);
    EXPECT_GE(k.action->invulnerableTimer, 2.0f);

    // Armour absorbs: no flinch, no turn toward the attacker, one fragment per hit.
    k.action->invulnerableTimer = 0;
    k.action->SetSuperArmor(1, 2, false);
    k.action->OnBeingHit(enemy.go->transform(), nullptr);
    EXPECT_EQ(k.action->fragmentArmorCount, 1);
    EXPECT_FLOAT_EQ(k.action->flinchTimer, 0.0f);
    EXPECT_FALSE(k.character->isFlipped);

    // Held: flinches on the first two hits and breaks free, flying, on the third.
    k.action->RemoveFragmentArmor();
    k.action->downCounter = 3;
    // A grab has two ends, the grabber's object and the held fighter's own state, and both must be
    // set for the break-free to undo both.
    enemy.action->grabbedObject = k.go;
    k.action->OnBeingGrabbed(enemy.character);
    // The earlier launch left 7 here; without the reset the last check would pass on that old
    // value.
    k.knockUp->knockUpCurve.knockUpDuration = 0;
    for (int i = 0; i < 2; ++i) k.action->OnBeingHit(enemy.go->transform(), nullptr);
    EXPECT_TRUE(k.action->isGrabbed());
    // Held hits have a count of their own and leave the one for ground hits alone.
    EXPECT_EQ(k.action->downCounter, 3);
    k.action->OnBeingHit(enemy.go->transform(), nullptr);
    EXPECT_FALSE(k.action->isGrabbed());
    EXPECT_FALSE(enemy.action->hasGrab());
    EXPECT_FLOAT_EQ(k.knockUp->knockUpCurve.knockUpDuration, 7);
}

TEST_F(PlayerActionTest, SwapHooksTakeControlAndBoundsAwayAndADeadKlonderIgnoresThem) {
    auto k = Klonder();
    auto* bounds = k.go->AddComponent<CharacterBoundsController>();
    Step();
    k.action->downTimer = 1.0f;
    k.action->SwapOut(nullptr);
    EXPECT_FLOAT_EQ(k.action->downTimer, 0.0f);
    EXPECT_FLOAT_EQ(k.action->invulnerableTimer, 1000.0f);
    EXPECT_FALSE(k.character->HasControl());
    EXPECT_FALSE(bounds->isBounded);
    // Losing control does not block a swap, but an attack still running does, as the next check
    // shows.
    EXPECT_TRUE(k.action->CanSwap());
    k.action->attackTimer = 0.2f;
    EXPECT_FALSE(k.action->CanSwap());

    auto dead = Klonder("Dead");
    Step();
    // Only the flag is set, without the death itself, so the klonder still has control. Finding
    // control and a zero timer afterwards shows that SwapIn returned without touching anything.
    dead.action->isDead = true;
    dead.action->SwapIn(nullptr);
    EXPECT_FLOAT_EQ(dead.action->invulnerableTimer, 0.0f);
    EXPECT_TRUE(dead.character->HasControl());
}

// Base attack 40: each kind takes its own pets' percent of the raw damage, and every hit the flat bonus.
TEST_F(PlayerActionTest, EachAttackKindTakesItsOwnPetBonusAndOnlyBasicHitsCrit) {
    // The percents differ per kind, so a bonus taken from the wrong stat changes the figure. The
    // last two stats must not show up in any row.
    Pets({{Stat::NORMAL_DMG_UP, 10},
          {Stat::JUMP_DMG_UP, 20},
          {Stat::CHARGE_DMG_UP, 50},
          {Stat::BURST_DMG_UP, 100},
          {Stat::DMG_UP, 3},
          {Stat::EFCT_UP, 40},
          {Stat::WEAK_DOWN, 40}});
    auto k = Klonder();
    Step();
    const struct {
        AttackType type;
        // Percent of the base attack: 150 gives 60, 50 gives 20, and 1 gives 0.4, which is raised
        // to 1.
        int power;
        int damage, airborne;
    } rows[] = {
        {AttackType::BASIC, 100, 47, 70},    // 40 + 4 + 3
        {AttackType::JUMP, 100, 51, 76},     // 40 + 8 + 3
        {AttackType::CHARGE, 150, 93, 139},  // 60 + 30 + 3
        {AttackType::SPECIAL, 50, 43, 64},   // 20 + 20 + 3
        {AttackType::DASH, 100, 43, 64},     // the flat bonus only
        {AttackType::GRAB, 1, 4, 6},         // at least 1, then the flat bonus
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(kAttackTypeNames[static_cast<int>(row.type)]));
        auto v = MakeHitValues(row.power, {2, 2}, 1, row.type);
        HitBox::HitProperties p = k.action->GetHitProperties(v.get());
        EXPECT_EQ(p.damage.damage, row.damage);
        EXPECT_EQ(p.damage.airborneDamage, row.airborne);
        EXPECT_FALSE(p.damage.isCrit);
    }

    // The crit rate against a draw from [0, 99]: 99 loses only to a draw of exactly 99.
    const struct {
        float rate;
        AttackType type;
        int minCrits, maxCrits;  // out of 200
    } crits[] = {
        {0, AttackType::BASIC, 0, 0},  {99, AttackType::BASIC, 199, 200}, {100, AttackType::BASIC, 200, 200},
        {100, AttackType::JUMP, 0, 0}, {100, AttackType::CHARGE, 0, 0},   {100, AttackType::SPECIAL, 0, 0},
    };
    // Fixes the sequence of draws. At a rate of 99 about 2 misses in 200 would be average, so the
    // lower bound of 199 depends on this seed; another seed, or other draws ahead of that row, can
    // break it.
    engine::Random::InitState(7);
    for (const auto& row : crits) {
        SCOPED_TRACE(std::to_string(row.rate) + " " +
                     std::string(kAttackTypeNames[static_cast<int>(row.type)]));
        // Replaces the whole list, so the damage bonuses from the first half are gone too.
        Cats::CatSystem::instance->computedStats = {{Stat::NORMAL_CRIT_RATE, row.rate}};
        int n = 0;
        for (int i = 0; i < 200; ++i) n += k.action->CanCrit(row.type) ? 1 : 0;
        EXPECT_GE(n, row.minCrits);
        EXPECT_LE(n, row.maxCrits);
    }
}

TEST_F(PlayerActionTest, ABurstHitFeedsTheBurstMeterAndNotTheComboCounter) {
    QuestRecorder quests;
    auto* combos = GameObject::Create("Combos")->AddComponent<ComboManager>();
    auto* bursts = GameObject::Create("Bursts")->AddComponent<BurstComboManager>();
    auto k = Klonder();
    Step();
    HitBox::KillResult none;
    none.Init();
    auto burst = MakeHitValues(100, {2, 2}, 1, AttackType::SPECIAL);
    k.action->OnHasHitEffect(2, 500, none, burst.get());
    // The burst meter adds up damage, 500, not the 2 hits.
    EXPECT_EQ(bursts->currentCombo, 500);
    EXPECT_EQ(combos->currentCombo, 0);
    EXPECT_EQ(quests.Values(QuestEvent::DAMAGE_DEALT), std::vector<int>{500});
    EXPECT_TRUE(quests.Values(QuestEvent::KO_ENEMY_W_JUMP_ATTACK).empty())
        << "a burst reports no kills by kind";
}

// Level 1 for 2 hits: the first hit takes a fragment, the second breaks it; neither flinches nor
// turns the klonder; the next one does both.
TEST_F(PlayerActionTest, FragmentArmourAbsorbsTwoHitsWithoutFlinchOrTurnThenTheThirdLands) {
    auto k = Klonder();
    // Stands to the left of a klonder that starts out facing right, so that turning toward it
    // shows as isFlipped.
    auto enemy = MakeFighter("Enemy", {-2, 0});
    Step();
    // Keeps the knock-up count far from zero: the third hit should flinch the klonder, not send it
    // flying.
    k.action->battleStats.maxAttackToDown = 10;
    k.action->downCounter = 10;
    k.action->StartCharge();
    const struct {
        int countAfter;
        bool flinches, turns;
    } hits[] = {{1, false, false}, {0, false, false}, {0, true, true}};
    for (const auto& h : hits) {
        k.action->OnBeingHit(enemy.go->transform(), nullptr);
        EXPECT_EQ(k.action->fragmentArmorCount, h.countAfter);
        EXPECT_EQ(k.action->isFlinching(), h.flinches);
        EXPECT_EQ(k.character->isFlipped, h.turns);
    }
}
