/*
 * Plays the shipped bee in the arena to pin its spin, its order of specials and what its death
 * does to the other enemies. The slants of the spin are read from the log, so the wording of that
 * message is part of what these tests depend on. The fixture creates the game manager before its
 * first step, and the spin test then sets the difficulty on it. Skills are locked and unlocked by
 * hand to steer which special StartSpecial takes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "combat/devices/Pupa.h"
#include "combat/fighter/CharacterMovement.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/skills/SummonSkill.h"
#include "combat/vitals/Vital.h"
#include "enemies/Enemy.h"
#include "enemies/bosses/JesterbeeEnemyAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "stage/FighterBuilder.h"
#include "support/ArenaFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The slants the bee logged, in order.
std::vector<float> Slants() {
    std::vector<float> angles;
    const std::string key = "spins at a slant of ";
    for (const engine::LogEntry& e : engine::Log::Entries()) {
        const auto at = e.message.find(key);
        // Messages without the key are skipped. In the others the number begins right after the
        // key, and strtof reads as far as the number goes, so text behind it does no harm.
        if (at != std::string::npos)
            angles.push_back(std::strtof(e.message.c_str() + at + key.size(), nullptr));
    }
    return angles;
}

// The shipped bee at (4, 0) in the arena's 16 x 6 area, the klonder at (-2, 0).
class JesterbeeTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.enemyId = "jesterbee";
        o.enemyPositions = {{4.0f, 0.0f}};
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        GameManager::CreateInstance();
        Step();
        bee = arena.Enemies()[0];
        action = dynamic_cast<JesterbeeEnemyAction*>(bee.action);
        ASSERT_NE(action, nullptr);
    }
    // Flips while the spin runs, over `frames` frames.
    int SpinFlips(int frames) {
        int flips = 0;
        bool facing = bee.character->isFlipped;
        // Stops early when the spin ends, so the count covers the spin alone and frames is just an
        // upper limit.
        for (int i = 0; i < frames && action->IsSpinning(); ++i) {
            Step();
            if (bee.character->isFlipped != facing) ++flips;
            facing = bee.character->isFlipped;
        }
        return flips;
    }

    ArenaFighter bee;
    JesterbeeEnemyAction* action = nullptr;
};

}  // namespace

TEST_F(JesterbeeTest, TheSpinRunsStraightOnEasyAndMediumAndTakesANewSlantAtEveryBounceOnHard) {
    for (int difficulty : {0, 1, 2}) {
        GameManager::instance->stageDifficulty = difficulty;
        engine::Log::ClearEntries();
        // Each difficulty starts from the same place and facing, close enough to the edge that a
        // turn is sure to come within the 300 frames.
        bee.body->transform()->SetPosition(Vector3(6.5f, 0.0f, 0.0f));
        bee.character->Flip(false);  // toward the right edge, close by
        Step();
        action->StartSpinAttack();
        ASSERT_TRUE(action->IsSpinning());
        const int flips = SpinFlips(300);
        EXPECT_GE(flips, 1) << "turns back at the edge, difficulty " << difficulty;
        const std::vector<float> slants = Slants();
        // Below hard the movement must stay level and log no slant, even after the turn at the
        // edge.
        if (difficulty < 2) {
            EXPECT_TRUE(slants.empty());
            EXPECT_EQ(bee.movement->continuousMovementRotation, 0.0f);
            continue;
        }
        // One slant at the start, a new one at each bounce (an edge in x or y).
        ASSERT_GE(slants.size(), static_cast<std::size_t>(flips) + 1);
        // The count above is a lower limit because a bounce at the top or bottom draws a slant
        // without turning the bee: three flips call for at least four slants, and more are
        // allowed.
        for (float a : slants) {
            EXPECT_GE(a, -45.0f);
            EXPECT_LE(a, 45.0f);
        }
        // One slant that differs from the first is enough to show that the angle is drawn again.
        EXPECT_TRUE(std::any_of(slants.begin(), slants.end(), [&](float a) { return a != slants[0]; }))
            << "drawn anew, not kept";
        // Lets the attack run out before the next difficulty is set and the bee is moved for a new
        // spin.
        StepUntil([&] { return !action->isAttacking(); }, 300);
    }
}

TEST_F(JesterbeeTest, ItsDeathKillsEveryOtherEnemyHatchedOnesIncludedEvenOnesNoHitCouldReach) {
    ArenaFighter grunt = arena.SpawnEnemy("grunt", {0.0f, 1.0f});
    ArenaFighter downed = arena.SpawnEnemy("grunt", {1.0f, -1.0f});
    constexpr const char* kHatchling = "test_bee_hatchling";
    // The hatchling is a full grunt built like the shipped enemies, under its own name so that it
    // can be told from the two spawned directly.
    engine::Templates::Register(kHatchling, [] {
        return FighterBuilder::BuildEnemy(*FighterBuilder::Find("grunt", FighterData::Kind::ENEMY),
                                          "Hatchling", Vector3{})
            .body;
    });
    GameObject* pupaObject = GameObject::Create("Pupa");
    pupaObject->transform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));
    auto* pupa = pupaObject->AddComponent<Pupa>();
    pupa->pupaCharacter = engine::Template(kHatchling);
    pupa->activationTime = -1.0f;
    Step();
    pupa->Activate();  // no clip: it hatches at once
    Enemy* hatched = nullptr;
    // The hatchling is made inside Activate, so the test has to look for it in the scene.
    for (Enemy* e : engine::Object::FindObjectsOfType<Enemy>())
        if (e->name() == "Hatchling") hatched = e;
    ASSERT_NE(hatched, nullptr);
    Step();
    // Both get plenty of hit points, so reaching zero below cannot come from some small stray
    // loss.
    grunt.hp->Init(500, 500);
    downed.hp->Init(500, 500);
    downed.action->invulnerableTimer = 5.0f;  // no hit could land on it

    bee.hp->Consume(100000);
    EXPECT_TRUE(action->isDead);
    // The hit points are checked as well as the deaths: the bee's death has to empty the others'
    // vitals, even that of the enemy no hit could touch.
    for (const Vital* hp : {grunt.hp, downed.hp, hatched->hpVital.get()}) EXPECT_EQ(hp->current, 0.0f);
    EXPECT_TRUE(grunt.action->isDead);
    EXPECT_TRUE(downed.action->isDead);
    EXPECT_TRUE(hatched->action->isDead);
    engine::Templates::Unregister(kHatchling);
}

TEST_F(JesterbeeTest, TheHivesDropOnceAndTheSpecialsAreTriedInOrder) {
    // With the spin and the laying locked, the hives are the one special that StartSpecial can
    // take.
    action->spinningAttack->isUnlocked = false;
    action->layPupa->isUnlocked = false;
    ASSERT_TRUE(action->CanUseSpecialAttack());
    action->StartSpecial();  // the hives, the only one left
    auto* hives = dynamic_cast<SummonSkill*>(action->massHives.get());
    ASSERT_NE(hives, nullptr);
    // The hives come some time after the special starts, so the test waits for the first of them,
    // up to 180 steps.
    ASSERT_TRUE(StepUntil([&] { return !hives->summons.empty(); }, 180));
    // Kept for the last check, where an unchanged number shows that the later special dropped no
    // more hives.
    const std::size_t dropped = hives->summons.size();
    EXPECT_GT(dropped, 0u);
    EXPECT_FALSE(action->massHives->CanBeUsed()) << "once a fight";
    // The attack must be over before asking again, so that the refusal comes from having no usable
    // special and not from being busy.
    StepUntil([&] { return !action->isAttacking(); }, 180);
    EXPECT_FALSE(action->CanUseSpecialAttack()) << "nothing left to use";

    // With the spin usable again it comes first, before the laying.
    action->spinningAttack->isUnlocked = true;
    action->layPupa->isUnlocked = true;
    // Both unlocked skills could be taken now, so a spin here shows that it is tried before the
    // laying.
    action->StartSpecial();
    EXPECT_TRUE(action->IsSpinning());
    EXPECT_FALSE(action->isCharging);
    EXPECT_EQ(hives->summons.size(), dropped);
}
