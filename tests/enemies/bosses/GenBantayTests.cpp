/*
 * Plays the shipped dog general in the arena to pin its rage, its dashes and, together with the
 * bee, its defeat reports. Blows go through the dog's real hit box, so armour, the hit point floor
 * and death act together, while the tests choose the moment of each blow. The rage needs its steps
 * in order: the floor is reached, the flinch passes, StartSpecial begins the change, ToRageMode
 * swaps the form, and after zero ToNormalMode swaps it back and lets the dog die. The dash tests
 * set the charging and catch flags by hand and watch how the action answers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/animation/AnimationController.h"
#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/KnockUpController.h"
#include "combat/hits/HitBox.h"
#include "combat/skills/CoolingDownSkill.h"
#include "combat/vitals/Vital.h"
#include "core/events/ProgressEvents.h"
#include "enemies/EnemyController.h"
#include "enemies/bosses/GenBantayEnemyAction.h"
#include "enemies/bosses/JesterbeeEnemyAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "support/ArenaFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The shipped dog general at (1, 0), facing the klonder at (-2, 0); nobody decides on their own.
class GenBantayTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.enemyId = "gen_bantay_boss";
        o.enemyPositions = {{1.0f, 0.0f}};
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        Step();
        dog = arena.Enemies()[0];
        bantay = dynamic_cast<GenBantayEnemyAction*>(dog.action);
        // Stops the setup here if the fighter has another action, since the tests use this pointer
        // without checking it.
        ASSERT_NE(bantay, nullptr);
        // Blows at face value: no element bonus either way.
        arena.ActiveKlonder().character->element = dog.character->element;
    }

    // Init comes first and the damage and source after it, so that the values set here are the
    // ones that stand.
    HitBox::HitProperties KlonderHit(int damage) {
        HitBox::HitProperties hit;
        hit.Init();
        hit.damage.damage = damage;
        hit.sourceCharacter = arena.ActiveKlonder().character;
        hit.sourceTransform = arena.ActiveKlonder().character->transform();
        return hit;
    }
    // Tells whether the blow landed, which is not the same as hit points lost: at zero in the rage
    // a hit still lands and has an effect.
    bool Hit(int damage) { return dog.hitBox->ReceiveDamage(KlonderHit(damage)).isHit; }

    ArenaFighter dog;
    GenBantayEnemyAction* bantay = nullptr;
};

}  // namespace

TEST_F(GenBantayTest, ItHoldsAtAThirdUntilTheRageWhichNeitherFlinchesNorFallsAndEndsInItsDeath) {
    dog.hp->Init(100, 100);
    ASSERT_TRUE(Hit(90));
    // A blow of 90 would leave 10, but the floor catches it at 33.
    EXPECT_EQ(dog.hp->current, 33.0f) << "int(100 x 0.33333334)";
    EXPECT_FALSE(Hit(50)) << "no hit lands at the floor before the rage";
    EXPECT_EQ(dog.hp->current, 33.0f);
    // The blow made the dog flinch, and the special is asked for once that has passed; 120 steps
    // is the limit of the wait.
    ASSERT_TRUE(StepUntil([&] { return !bantay->isFlinching(); }, 120));
    ASSERT_TRUE(bantay->CanUseSpecialAttack());

    bantay->StartSpecial();
    EXPECT_FALSE(bantay->rageMode->CanBeUsed()) << "used once";
    bantay->OnFlinch();  // a flinch does not cut the turn
    EXPECT_TRUE(bantay->IsInvoking("EndSpecial"));
    // Stands for the moment in the animation at which the forms change: the rage object goes on,
    // the normal one off.
    bantay->normalAnimationController->ToRageMode();
    ASSERT_TRUE(bantay->isOnBurst);
    EXPECT_TRUE(bantay->rageAnimationController->gameObject()->activeSelf());
    EXPECT_FALSE(bantay->normalAnimationController->gameObject()->activeSelf());

    // The rage: struck, it neither flinches, falls nor spends its fragment.
    ASSERT_TRUE(Hit(8));
    // A quarter of 8 is 2, so 33 falls to 31 and the second blow takes it to 29. Had the first
    // blow broken the armour, the second would have cost more.
    EXPECT_EQ(dog.hp->current, 31.0f) << "the unbroken armour quarters the blow";
    ASSERT_TRUE(Hit(8));
    EXPECT_EQ(dog.hp->current, 29.0f) << "and stays unbroken";
    EXPECT_FALSE(bantay->isFlinching());
    EXPECT_EQ(bantay->fragmentArmorCount, 1);
    BezeirCurve arc;
    bantay->KnockUp(arc);
    EXPECT_FALSE(dog.knockUp->isActive);

    // At zero each hit restarts the closing special; it dies only when it turns back.
    engine::Log::ClearEntries();
    // Even quartered, 1000 is 250 and far more than the 29 left, so this reaches zero. Zero does
    // not kill in the rage; it schedules the closing special.
    ASSERT_TRUE(Hit(1000));
    EXPECT_EQ(dog.hp->current, 0.0f);
    EXPECT_FALSE(bantay->isDead);
    EXPECT_TRUE(bantay->IsInvoking("EndSpecialRage"));
    // Half a second into the closing special, a second hit must start it over, which the log shows
    // as two lines.
    Step(30);
    ASSERT_TRUE(Hit(10));
    EXPECT_EQ(LogLines("plays its closing special"), 2);
    EXPECT_FALSE(bantay->isDead);
    // Turning back is the step that kills: the death, the end of the burst and the return to the
    // normal controller all follow from this one call.
    bantay->rageAnimationController->ToNormalMode();
    EXPECT_TRUE(bantay->isDead);
    EXPECT_FALSE(bantay->isOnBurst);
    EXPECT_EQ(bantay->animationController.get(), bantay->normalAnimationController.get());
}

TEST_F(GenBantayTest, WithoutAUsableRageItDiesAtZeroInItsNormalForm) {
    // With the rage locked the floor goes too: 90 off 100 leaves 10, well under the 33 held in the
    // test above.
    bantay->rageMode->isUnlocked = false;
    dog.hp->Init(100, 100);
    ASSERT_TRUE(Hit(90));
    EXPECT_EQ(dog.hp->current, 10.0f) << "no floor";
    ASSERT_TRUE(Hit(50));
    EXPECT_TRUE(bantay->isDead);
    EXPECT_FALSE(bantay->isOnBurst);
    EXPECT_FALSE(bantay->CanUseSpecialAttack());
}

TEST_F(GenBantayTest, ADashMakingUnderHalfAUnitOfProgressForMoreThanAThirdOfASecondIsStopped) {
    auto* movement = dynamic_cast<GenBantayEnemyMovement*>(dog.movement);
    ASSERT_NE(movement, nullptr);
    const float step = engine::Time::fixedDeltaTime();
    struct Case {
        float perStep;  // x moved at each physics step
        bool stopped;
    };
    // 0.2 per step clears 0.5 within three steps; 0.001 per step never does.
    for (const Case c : {Case{0.2f, false}, Case{0.001f, true}}) {
        bantay->activeDash = nullptr;  // no stack to run again
        // This flag marks a dash as running and is also what the check clears to stop it, so the
        // loop below reads the stop from it.
        bantay->isCharging = true;
        dog.body->transform()->SetPosition(Vector3(0.0f, 0.0f, 0.0f));
        // Tracking starts again from the new position, or progress measured in the previous case
        // would count in this one.
        movement->ResetTracking();
        float t = 0.0f;
        float stoppedAt = -1.0f;
        // The loop leaves at the first stop and gives up after 60 physics steps, in which case
        // stoppedAt stays negative and means that no stop came.
        for (int i = 0; i < 60 && stoppedAt < 0.0f; ++i) {
            dog.body->transform()->SetPosition(dog.body->transform()->position() +
                                               Vector3(c.perStep, 0.0f, 0.0f));
            t += step;
            movement->CheckBlockedDashing();
            if (!bantay->isCharging) stoppedAt = t;
            // Without this, 60 steps of 0.2 would carry the dog 12 units to the right.
            if (dog.body->transform()->position().x > 4.0f) dog.body->transform()->SetPosition(Vector3{});
        }
        EXPECT_EQ(stoppedAt >= 0.0f, c.stopped) << c.perStep;
        if (c.stopped) {
            // The check runs once per physics step, so the stop may fall up to one step away from
            // 0.3 s.
            EXPECT_NEAR(stoppedAt, 0.3f, step + 1e-4f);
        }
        bantay->isCharging = false;
    }
}

TEST_F(GenBantayTest, AnArmouredHeroIsStruckAtMostOnceASecondAndAnUnarmouredOneIsCarried) {
    ArenaFighter klonder = arena.ActiveKlonder();
    // Enough hit points that the repeated blows cannot kill the klonder and end the contacts
    // early.
    klonder.hp->Init(10000, 10000);
    std::vector<int> struckAtFrame;
    float last = klonder.hp->current;
    for (int frame = 0; frame < 90; ++frame) {
        // Kept armoured and standing: the dash's blow strips a klonder's armour and knocks it up,
        // either of which would decide the next contact on its own.
        klonder.action->SetSuperArmor(1, 50, false);
        klonder.knockUp->isActive = false;
        klonder.action->downTimer = 0.0f;
        klonder.action->thrownTimer = 0.0f;
        klonder.action->invulnerableTimer = 0.0f;
        bantay->TryAddToGrabbed(klonder.hitBox);
        if (klonder.hp->current != last) struckAtFrame.push_back(frame);
        last = klonder.hp->current;
        Step();
    }
    // At one strike a second, 90 frames have room for two: if the first falls on frame 0, the
    // second comes near frame 60 and a third would need frame 120.
    ASSERT_EQ(struckAtFrame.size(), 2u);
    EXPECT_NEAR(struckAtFrame[1] - struckAtFrame[0], 60, 1);
    // An armoured hero is struck but not carried, and the contact does not count as a catch, so it
    // would not turn the next dash around.
    EXPECT_TRUE(bantay->grabbedHitboxes.empty());
    EXPECT_FALSE(bantay->chargeHasHit);

    // Without armour the same contact catches the klonder. The second call repeats it on someone
    // already held and must not add a second entry.
    klonder.action->SetSuperArmor(0, 0, false);
    bantay->TryAddToGrabbed(klonder.hitBox);
    bantay->TryAddToGrabbed(klonder.hitBox);
    ASSERT_EQ(bantay->grabbedHitboxes.size(), 1u);
    EXPECT_TRUE(bantay->chargeHasHit);
    EXPECT_FALSE(klonder.hitBox->canBeHit);
    EXPECT_FALSE(klonder.character->HasControl());
    // Letting go has to give back both things the catch took, being open to hits and having
    // control, or the klonder would stay helpless.
    bantay->EnableGrabbed();
    EXPECT_TRUE(klonder.hitBox->canBeHit);
    EXPECT_TRUE(klonder.character->HasControl());
}

TEST_F(GenBantayTest, AfterACatchTheNextDashRunsTheOppositeWay) {
    auto* brain = dog.body->GetComponent<EnemyController>();
    brain->targetCharacter = arena.ActiveKlonder().character;  // to the left
    bantay->chargeHasHit = false;
    bantay->StartDashAttack();
    // The target lies straight to the left, where the angle may come out as 180 or -180; the
    // absolute value accepts both.
    EXPECT_NEAR(std::abs(bantay->dashAttackRotation), 180.0f, 1.0f);
    bantay->chargeHasHit = true;  // the dash caught someone
    bantay->StartDashAttack();
    EXPECT_NEAR(bantay->dashAttackRotation, 0.0f, 1.0f);
    bantay->chargeHasHit = false;
    bantay->StartDashAttack();
    EXPECT_NEAR(std::abs(bantay->dashAttackRotation), 180.0f, 1.0f) << "at the target again";
}

TEST_F(GenBantayTest, EachBossReportsTheDefeatOfItsDifficultyAndNothingOnMedium) {
    std::vector<std::string> heard;
    // The listener refers to a local list, so the test removes it at its end, before that list is
    // gone.
    ProgressEvents::Achievements().Add(
        [&heard](AchievementEvent e, int v, bool) {
            const std::string name(AchievementEventName(e));
            // Two prefixes are let through and other achievement events are dropped, so the list
            // holds nothing but the defeats under test.
            if (name.rfind("DEFEAT_GEN_BANTAY", 0) == 0 || name.rfind("DEFEAT_CHOWKAT", 0) == 0)
                heard.push_back(name + " " + std::to_string(v));
        },
        this);
    struct Case {
        const char* fighter;
        int difficulty;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"gen_bantay_boss", 0, {"DEFEAT_GEN_BANTAY_EASY 1"}},
        {"gen_bantay_boss", 1, {}},
        {"gen_bantay_boss", 2, {"DEFEAT_GEN_BANTAY_HARD 1"}},
        {"jesterbee", 0, {"DEFEAT_CHOWKAT_EASY 1"}},
        {"jesterbee", 1, {}},
        {"jesterbee", 2, {"DEFEAT_CHOWKAT_HARD 1"}},
    };
    GameManager::CreateInstance();
    for (const Case& c : cases) {
        heard.clear();
        GameManager::instance->stageDifficulty = c.difficulty;
        ArenaFighter boss = arena.SpawnEnemy(c.fighter, {3.0f, 1.0f});
        Step();
        // With its rage usable the dog would stop at the floor instead of dying from one large
        // loss, so the rage is locked before the vital is emptied.
        if (auto* d = dynamic_cast<GenBantayEnemyAction*>(boss.action)) d->rageMode->isUnlocked = false;
        boss.hp->Consume(100000);
        EXPECT_TRUE(boss.action->isDead) << c.fighter;
        EXPECT_EQ(heard, c.expected) << c.fighter << " on " << c.difficulty;
        engine::Object::Destroy(boss.body);
        Step();
    }
    ProgressEvents::Achievements().RemoveTag(this);
}

// Emptied in its rage while a dash is aimed or running, the dog must not be carried off by that
// dash: the closing special plays through, it turns back and dies on its own, with no more hits.
class GenBantayClosingTest : public GenBantayTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GenBantayClosingTest, EmptiedMidDashItsClosingSpecialPlaysThroughAndItDies) {
    const bool running = GetParam();
    dog.body->GetComponent<EnemyController>()->targetCharacter = arena.ActiveKlonder().character;
    dog.hp->Init(100, 100);
    ASSERT_TRUE(Hit(90));
    ASSERT_TRUE(StepUntil([&] { return !bantay->isFlinching(); }, 120));
    bantay->StartSpecial();
    bantay->normalAnimationController->ToRageMode();
    ASSERT_TRUE(bantay->RageFormOn());
    // The special that brought on the rage must be over first; its pending end and its attack
    // would otherwise run into the dash started below.
    ASSERT_TRUE(StepUntil([&] { return !bantay->IsInvoking("EndSpecial") && !bantay->isAttacking(); }, 600));

    // Gives the dash a series to belong to, so there may be more dashes to come when the closing
    // special cuts in.
    bantay->activeDash = bantay->trippleDash;
    bantay->StartDashAttack();
    if (running) {
        // In the running case the blow waits until the charge has begun; in the other it falls
        // right after StartDashAttack, while the dash is still being aimed.
        ASSERT_TRUE(StepUntil([&] { return bantay->isCharging; }, 60));
    }
    // Cleared after the dash has started, so any "dashes at" line found at the end belongs to a
    // dash begun during the closing special.
    engine::Log::ClearEntries();
    ASSERT_TRUE(Hit(1000));
    ASSERT_EQ(LogLines("plays its closing special"), 1);
    EXPECT_FALSE(bantay->isCharging) << "the dash stops for the closing";

    // ToNormalMode is not called by hand here: the closing special must reach the turn back and
    // the death by itself within 600 steps.
    ASSERT_TRUE(StepUntil([&] { return bantay->isDead; }, 600)) << "dies without another hit";
    EXPECT_EQ(LogLines("dashes at"), 0);
    EXPECT_FALSE(bantay->RageFormOn());
}

// Runs the test twice, with false for a dash still being aimed and true for one under way.
INSTANTIATE_TEST_SUITE_P(AimedOrRunning, GenBantayClosingTest, ::testing::Bool());
