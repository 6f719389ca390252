// Whole fights in the arena, frame by frame: the klonder's combo played through its clips, hits
// landing on the clips' hit frames, deaths reaching the death-event hub, the forced swap after a
// klonder's death, knock-up arcs, the combo and burst meters, thrown items and shots.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/animation/AnimationController.h"
#include "combat/bounds/CameraBoundsController.h"
#include "combat/combo/BurstComboManager.h"
#include "combat/combo/ComboManager.h"
#include "combat/feedback/DamageTextManager.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/AttackHitValues.h"
#include "combat/hits/HitBox.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "combat/projectiles/HorizontalProjectile.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/projectiles/ThrownItem.h"
#include "combat/vitals/Vital.h"
#include "enemies/EnemyAction.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/util/Log.h"
#include "flow/GameEventManager.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/PlayerPackage.h"
#include "player/team/SwapManager.h"
#include "services/Analytics.h"
#include "support/ArenaFixture.h"
#include "ui/effects/Pool.h"

namespace {

constexpr int kSecond = 60;  // frames

// Every fighter the death-event hub announces, in order.
struct DeathLog {
    DeathLog() {
        id = GameEventManager::RegisterDeathEvent([this](Character& c) { dead.push_back(&c); });
    }
    ~DeathLog() { GameEventManager::UnregisterDeathEvent(id); }
    int Count(const Character* c) const {
        int n = 0;
        for (const Character* d : dead) n += d == c ? 1 : 0;
        return n;
    }
    std::vector<const Character*> dead;
    GameEventManager::ListenerId id = 0;
};

// One basic combo step through the klonder's action, played until its hit frame has passed and the
// attack is over. Returns the HP the target lost on that step.
int PlayComboStep(const ArenaFighter& klonder, const ArenaFighter& target) {
    const float before = target.hp->current;
    klonder.action->Attack();
    EXPECT_TRUE(klonder.action->isAttacking());
    // The call only starts the clip: the hit lands on the clip's attack event.
    EXPECT_EQ(target.hp->current, before);
    ArenaScene::StepUntil([&] { return !klonder.action->isAttacking(); }, kSecond);
    return static_cast<int>(before - target.hp->current);
}

}  // namespace

// --- The klonder's combo kills an enemy ----------------------------------------------------------

TEST_F(ArenaFixture, KlonderComboKillsEnemyOnTheClipsHitFramesAndTheDeathReachesTheHub) {
    DeathLog deaths;
    std::vector<std::vector<AnalyticsParameter>> beatUps;
    Analytics::SetSink([&](const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
        if (name == "beat_up_enemy") beatUps.push_back(parameters);
    });
    ArenaFighter tavrin = arena.ActiveKlonder();
    ArenaFighter grunt = arena.Enemies().at(0);
    ASSERT_TRUE(tavrin.playerAction());
    ASSERT_EQ(grunt.hp->total, 35);  // the grunt at level 1

    // Tavrin at level 1 (attack 12), ROCK against the SCISSORS grunt (x 1.15): steps of power 90,
    // 100 and 130 deal int(1.15 x 10) = 11, int(1.15 x 12) = 13 and int(1.15 x 15) = 17.
    EXPECT_EQ(PlayComboStep(tavrin, grunt), 11);
    EXPECT_TRUE(grunt.alive());
    EXPECT_FALSE(arena.damageTexts->normalDamagePool->inUse.empty()) << "the hit shows its number";
    EXPECT_EQ(PlayComboStep(tavrin, grunt), 13);
    EXPECT_TRUE(grunt.alive());
    EXPECT_EQ(PlayComboStep(tavrin, grunt), 11);  // only 11 HP were left
    EXPECT_FALSE(grunt.alive());
    EXPECT_EQ(grunt.hp->current, 0.0f);
    EXPECT_EQ(tavrin.action->attackCounter, 3) << "three of the five steps its unlocks give";

    // Announced once, reported by the hub's own listener, and the dead enemy takes no more hits.
    EXPECT_EQ(deaths.Count(grunt.character), 1);
    ASSERT_EQ(beatUps.size(), 1u);
    EXPECT_NE(std::find(beatUps[0].begin(), beatUps[0].end(), AnalyticsParameter{"name", grunt.body->name()}),
              beatUps[0].end());
    EXPECT_EQ(arena.LivingEnemies(), 0);
    EXPECT_FALSE(grunt.hitBox->enabled());

    // The death arc lands into the death clip, which removes the enemy.
    EXPECT_TRUE(ArenaScene::StepUntil([&] { return !arena.EnemyExists(0); }, 4 * kSecond));
    EXPECT_EQ(deaths.dead.size(), 1u);
}

TEST_F(ArenaFixture, SwingAtNothingBreaksTheComboOnItsHitFrame) {
    ArenaFighter tavrin = arena.ActiveKlonder();
    ArenaFighter grunt = arena.Enemies().at(0);
    PlayComboStep(tavrin, grunt);
    ASSERT_EQ(tavrin.action->attackCounter, 1);

    tavrin.character->Flip(true);             // the grunt is now behind
    tavrin.playerAction()->ContinueAttack();  // the step without aiming (the aim would turn round)
    EXPECT_EQ(tavrin.action->attackCounter, 2) << "the step advances when it starts";
    ArenaScene::StepUntil([&] { return !tavrin.action->isAttacking(); }, kSecond);
    EXPECT_EQ(tavrin.action->attackCounter, 0);
    EXPECT_EQ(tavrin.action->attackCounterTimer, 0.0f);
}

// --- The active klonder dies: the reserve takes over -------------------------------------------

TEST_F(ArenaFixture, ActiveKlonderKilledByAnEnemyAttackSwapsToTheReserveTwoSecondsLater) {
    DeathLog deaths;
    int swapStarts = 0;
    arena.swaps->OnSwapStartHandler.Add([&] { ++swapStarts; });
    ArenaFighter lead = arena.Klonder(0);
    ArenaFighter reserve = arena.Klonder(1);
    ASSERT_TRUE(reserve.player());
    ASSERT_FALSE(reserve.body->activeInHierarchy()) << "the reserve waits switched off";
    ArenaFighter grunt = arena.Enemies().at(0);
    ASSERT_TRUE(grunt.character->isFlipped) << "the grunt faces the klonder";

    // A grunt's first step deals int(0.85 x int(0.8 x 4)) = 2 to the ROCK klonder.
    lead.hp->Init(2, lead.hp->total);
    grunt.action->Attack();
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return lead.action->isDead; }, kSecond));
    EXPECT_EQ(lead.hp->current, 0.0f);
    EXPECT_EQ(deaths.Count(lead.character), 1);
    EXPECT_FALSE(lead.player()->HasControl());

    // Still the lead until the delayed swap.
    ArenaScene::Step(kSecond);
    EXPECT_EQ(arena.team->currentPlayer.get(), lead.player());
    EXPECT_EQ(swapStarts, 0);

    ArenaScene::Step(kSecond + 2);
    EXPECT_EQ(swapStarts, 1);
    EXPECT_EQ(arena.team->currentPlayer.get(), reserve.player());
    EXPECT_EQ(arena.team->packageUsedIndex, 1);
    EXPECT_TRUE(reserve.body->activeInHierarchy());
    EXPECT_FALSE(reserve.action->isDead);
    EXPECT_EQ(arena.team->GetSwappablePackageIndex(), -1) << "the only other klonder is dead";
    EXPECT_EQ(deaths.dead.size(), 1u);
}

// The swap-in clip ends with the event SwapInEnd: without it playing, the reserve would stand
// on the field without control and invulnerable for good.
TEST_F(ArenaFixture, ReserveTakesControlWhenItsSwapInEnds) {
    ArenaFighter lead = arena.Klonder(0);
    ArenaFighter reserve = arena.Klonder(1);
    lead.hp->Init(2, lead.hp->total);
    arena.Enemies().at(0).action->Attack();
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return arena.team->currentPlayer.get() == reserve.player(); },
                                      4 * kSecond));
    ArenaScene::Step(1);
    EXPECT_FALSE(reserve.player()->HasControl());
    EXPECT_TRUE(reserve.action->isInvulnerable());
    EXPECT_TRUE(ArenaScene::StepUntil([&] { return reserve.player()->HasControl(); }, 2 * kSecond));
    EXPECT_FALSE(reserve.action->isInvulnerable());
    EXPECT_EQ(arena.cameraRig->targetTransform.get(), reserve.body->transform());
}

TEST_F(ArenaFixture, LastKlonderDownLeavesTheTeamAsItIs) {
    Rebuild([] {
        ArenaOptions o;
        o.team = {"tavrin"};
        return o;
    }());
    int swapStarts = 0;
    arena.swaps->OnSwapStartHandler.Add([&] { ++swapStarts; });
    ArenaFighter lead = arena.ActiveKlonder();
    lead.hp->Init(2, lead.hp->total);
    arena.Enemies().at(0).action->Attack();
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return lead.action->isDead; }, kSecond));
    ArenaScene::Step(3 * kSecond);
    EXPECT_EQ(swapStarts, 0);
    EXPECT_EQ(arena.team->currentPlayer.get(), lead.player());
}

TEST_F(ArenaFixture, HitsShowTheirAttacksSparkOnTheTarget) {
    ArenaFighter tavrin = arena.ActiveKlonder();
    ASSERT_TRUE(arena.sparks->inUse.empty());
    tavrin.action->Attack();
    std::size_t shown = 0;
    ArenaScene::StepUntil(
        [&] {
            shown = std::max(shown, arena.sparks->inUse.size());
            return !tavrin.action->isAttacking();
        },
        kSecond);
    EXPECT_EQ(shown, 1u) << "one spark for the one target";
}

// --- Knock-up arcs -------------------------------------------------------------------------------

class ArenaToughEnemy : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.enemyLevel = 10;  // outlives a combo
        return o;
    }
};

TEST_F(ArenaToughEnemy, ComboFinisherLaunchesTheEnemyOnAnArcThatLandsItDown) {
    ArenaFighter tavrin = arena.ActiveKlonder();
    ArenaFighter grunt = arena.Enemies().at(0);
    ASSERT_EQ(tavrin.playerAction()->battleStats.maxAttackCounter, 5);
    for (int step = 1; step < 5; ++step) PlayComboStep(tavrin, grunt);
    EXPECT_FALSE(grunt.movement->isAirborne()) << "only the finisher launches a grounded enemy";

    tavrin.action->Attack();
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return grunt.movement->isAirborne(); }, kSecond));
    EXPECT_TRUE(grunt.alive());
    float peak = 0.0f;
    int airborneFrames = 0;
    while (grunt.movement->isAirborne() && airborneFrames < 3 * kSecond) {
        ArenaScene::Step();
        ++airborneFrames;
        peak = std::max(peak, grunt.height());
    }
    EXPECT_GT(peak, 2.0f) << "the initial curve peaks high";
    // The initial arc flies 0.9 s.
    EXPECT_NEAR(airborneFrames / 60.0f, 0.9f, 0.1f);
    EXPECT_NEAR(grunt.height(), 0.0f, 0.05f);
    EXPECT_TRUE(grunt.action->isDown());
    EXPECT_TRUE(grunt.animator->GetBool("down"));

    // Down for its down clip's 1.5 s, then up again.
    EXPECT_TRUE(ArenaScene::StepUntil([&] { return !grunt.action->isDown(); }, 2 * kSecond));
    EXPECT_FALSE(grunt.animator->GetBool("down"));
    EXPECT_TRUE(grunt.alive());
}

// --- Combo and burst meters ----------------------------------------------------------------------

TEST_F(ArenaToughEnemy, HitsFillTheComboCounterAndAFinishedComboFillsTheBurstMeter) {
    ArenaFighter tavrin = arena.ActiveKlonder();
    ArenaFighter grunt = arena.Enemies().at(0);
    Vital* energy = tavrin.energy();
    ASSERT_TRUE(energy);
    const float energyBefore = energy->current;

    for (int i = 0; i < 3; ++i) PlayComboStep(tavrin, grunt);
    EXPECT_EQ(arena.combo->currentCombo, 3);
    EXPECT_EQ(energy->current, energyBefore) << "energy comes only when the combo ends";

    // The combo expires 1 s after its last hit; its energy n x (0.1n + 1) = 3 reaches the meter
    // after the saturation delay.
    ArenaScene::Step(3 * kSecond);
    EXPECT_EQ(arena.combo->currentCombo, 0);
    EXPECT_EQ(energy->current, std::min(energyBefore + 3.0f, static_cast<float>(energy->total)));
    // Basic hits do not count toward the burst special's damage total.
    EXPECT_EQ(arena.burstCombo->currentCombo, 0);
}

// --- Thrown items and shots ----------------------------------------------------------------------

TEST_F(ArenaToughEnemy, ThrownItemAndShotHitAlongTheirPath) {
    ArenaFighter tavrin = arena.ActiveKlonder();
    ArenaFighter grunt = arena.Enemies().at(0);
    grunt.body->transform()->SetPosition(engine::Vector3(1.0f, 0.0f, 0.0f));
    ArenaScene::Step();

    // The shipped barrel, thrown by Tavrin: power 150 of attack 12 is 18, ROCK on SCISSORS x 1.15.
    engine::GameObject* barrel = engine::Object::Instantiate(ProjectileTemplates::TemplateName("barrel"));
    ASSERT_TRUE(barrel);
    barrel->transform()->SetPosition(tavrin.body->transform()->position());
    auto* thrown = barrel->GetComponentInChildren<ThrownObject>(true);
    ASSERT_TRUE(thrown);
    const float gruntBefore = grunt.hp->current;
    ASSERT_TRUE(ThrownObject::TryThrow(barrel, Direction2D::RIGHT, tavrin.character, tavrin.hitBox));
    ArenaScene::StepUntil([&] { return !thrown->enabled(); }, 2 * kSecond);
    EXPECT_EQ(gruntBefore - grunt.hp->current, 20.0f) << "once per throw";
    EXPECT_EQ(arena.combo->currentCombo, 1) << "a thrown hit feeds the thrower's combo";
    EXPECT_GT(barrel->transform()->position().x, grunt.position().x);

    // The grunt fires its shot back along the ground.
    engine::GameObject* shot = engine::Object::Instantiate(ProjectileTemplates::TemplateName("grunt_shot"));
    ASSERT_TRUE(shot);
    shot->transform()->SetPosition(grunt.body->transform()->position());
    auto* projectile = shot->GetComponent<HorizontalProjectile>();
    ASSERT_TRUE(projectile);
    projectile->sourceCharacter = grunt.character;
    projectile->isFlipped = true;
    engine::Ref<engine::GameObject> shotRef = shot;

    const float tavrinBefore = tavrin.hp->current;
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return !shotRef; }, 2 * kSecond))
        << "the shot is spent on its hit";
    // Power 90 of the grunt's attack at level 10, SCISSORS on ROCK x 0.85.
    const float raw =
        static_cast<float>(static_cast<int>(0.9f * static_cast<float>(grunt.character->GetBaseAttack())));
    const int expected = static_cast<int>(0.85f * raw);
    EXPECT_EQ(tavrinBefore - tavrin.hp->current, static_cast<float>(expected));
}

// --- The arena's own bad input -------------------------------------------------------------------

TEST_F(ArenaFixture, UnknownFighterIdsAreNamedAndLeaveTheirSlotsEmpty) {
    ArenaOptions o;
    o.team = {"nobody", "tavrin"};
    o.enemyId = "grunt_typo";
    Rebuild(o);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no fighter \"nobody\""));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "no fighter \"grunt_typo\""));
    EXPECT_EQ(arena.team->packageUsedIndex, 1) << "the first chosen klonder leads";
    EXPECT_FALSE(arena.Klonder(0).character);
    EXPECT_TRUE(arena.Enemies().empty());
}
