/*
 * Puts fighters through the action component and checks the timers, flags, animator parameters and
 * hit points it leaves behind. Tests write the state they need straight into the fields, call the
 * method in question and, where time matters, step the clock by chosen amounts so that the
 * expected values can be worked out by hand. A grab has two halves, one on the holder and one on
 * the held fighter, and both must be set before a release can be judged. Armour reactions have
 * their own fixture, which reads the spark pool and the recorded sounds after each hit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "combat/animation/AnimatorParameters.h"
#include "combat/fighter/ContinuousMovementData.h"

#include "combat/hits/OnHitEffect.h"
#include "combat/hits/OnHitEffectsPool.h"
#include "core/rules/BezeirCurvePointsData.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAction.h"
#include "enemies/EnemyHpVital.h"
#include "menus/QualitySettingsScreen.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "support/AudioTestFixture.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"
#include "ui/audio/ClipVolumeData.h"

using namespace engine;
using namespace fighter_fixture;

namespace {

class CharacterActionTest : public EngineFixture {};

// Hit sparks told apart by their one colour, a spark pool, and the two armour sounds.
class ArmourReactionTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        QualitySettingsScreen::qualityIndex = 3;  // sparks are shown
        // The pool is reached through its static instance, so it has to be in the scene before a
        // hit asks for a spark.
        GameObject::Create("Hit Sparks")->AddComponent<OnHitEffectsPool>();
        hitSound.audioClip = &hitClip;
        breakSound.audioClip = &breakClip;
    }
    static OnHitEffect* Spark(const char* name, Color colour, bool overridable = true) {
        auto* go = GameObject::Create(name);
        // Switched off before the spark is added, so the template itself stays idle and only what
        // the pool puts in use counts as shown.
        go->SetActive(false);
        auto* spark = go->AddComponent<OnHitEffect>();
        spark->colors = {colour};
        spark->isOverridable = overridable;
        return spark;
    }
    // The colour of the one spark in use, or none.
    static std::optional<Color> Shown() {
        // None stands for an empty pool and also for two or more sparks, so a case that expects a
        // colour proves as well that exactly one spark is in use.
        const auto& inUse = OnHitEffectsPool::instance->inUse;
        if (inUse.size() != 1) return std::nullopt;
        return static_cast<OnHitEffect*>(inUse[0].get())->colors.at(0);
    }
    static int Played(const char* clip) {
        // Counts by clip name over everything recorded since the backend was last cleared, so a
        // caller that wants the sounds of one hit must clear it first.
        return NullAudioBackend::Instance().Count(AudioEventKind::PlayOneShot, clip);
    }
    AudioClip hitClip{"sfx_armor_hit", 0.5f, ""};
    AudioClip breakClip{"sfx_armor_break", 0.7f, ""};
    ClipVolumeData hitSound;
    ClipVolumeData breakSound;
};

// Counts the items it is told to drop (the base action holds none).
struct DroppingAction : CharacterAction {
    int drops = 0;
    void DropItem() override { ++drops; }
};

// Counts the attack clips the combo steps ask the facade for, by the "attack counter" parameter.
int AttackCounterParameter(const Animator* animator) {
    // Gives the value the parameter holds at this moment, so it has to be read after each Attack,
    // before the next one overwrites it.
    return animator->GetInteger("attack counter");
}

}  // namespace

TEST_F(CharacterActionTest, SetSuperArmorTakesOverRefusesOrUpdates) {
    // One row holds the armour before the call, the arguments, the armour expected afterwards and
    // whether the change event should fire.
    struct Case {
        int level, count;  // active armour
        int newLevel, newCount;
        bool isUpdate;
        int expectLevel, expectCount;
        bool raised;
    };
    const Case cases[] = {
        {3, 1, 2, 5, false, 3, 1, false},  // a lower level is ignored
        {3, 2, 3, 1, false, 3, 2, false},  // same level, fewer hits, no update: ignored
        {3, 2, 3, 1, true, 3, 1, true},    // same level with update: set
        {3, 2, 3, 4, false, 3, 4, true},   // same level, more hits: set
        {1, 2, 2, 1, false, 2, 1, true},   // a higher level takes over
        {3, 0, 1, 2, false, 1, 2, true},   // used-up armour is replaced
        {3, 2, 0, 0, false, 0, 0, true},   // level 0 always clears
    };
    for (const Case& c : cases) {
        auto f = MakeFighter("F", {0, 0});
        f.action->fragmentArmorLevel = c.level;
        f.action->fragmentArmorCount = c.count;
        std::vector<std::pair<int, int>> heard;
        // Each event is kept with its arguments, so the checks below catch a missing event, a
        // second one and one with the wrong numbers.
        f.action->OnArmorChange.Add([&heard](int l, int n) { heard.push_back({l, n}); });
        f.action->SetSuperArmor(c.newLevel, c.newCount, c.isUpdate);
        SCOPED_TRACE(testing::Message()
                     << c.level << "/" << c.count << " <- " << c.newLevel << "/" << c.newCount);
        EXPECT_EQ(f.action->fragmentArmorLevel, c.expectLevel);
        EXPECT_EQ(f.action->fragmentArmorCount, c.expectCount);
        // An accepted change reports the new level and count exactly once; a refused one must stay
        // silent, or listeners would show armour the fighter does not have.
        if (c.raised)
            EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{c.newLevel, c.newCount}}));
        else
            EXPECT_TRUE(heard.empty());
    }
    auto f = MakeFighter("F", {0, 0});
    f.action->sturdyLevel = 2;
    f.action->SetSuperArmor(2, 3, false);
    // Fragment armour and sturdiness are separate: the 2/3 fragments are wiped to 0/0 while the
    // sturdy level of 2 survives.
    f.action->ToNormalSturdyness();
    EXPECT_EQ(f.action->fragmentArmorCount, 0);
    EXPECT_EQ(f.action->fragmentArmorLevel, 0);
    EXPECT_EQ(f.action->sturdyLevel, 2);
}

TEST_F(CharacterActionTest, ThreeStepComboUsesClipsInOrderAndWrapsToZero) {
    auto f = MakeFighter("F", {0, 0});
    ClipSet clips;
    for (float length : {0.35f, 0.45f, 0.55f}) clips.AddAttack(length);
    f.action->actionClips = &clips.actionClips;
    f.action->battleStats.maxAttackCounter = 3;
    Step();
    std::vector<float> timers;
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i) {
        f.action->Attack();
        steps.push_back(AttackCounterParameter(f.animator));
        timers.push_back(f.action->attackTimer);
        // Attack plays the current step without moving on, so the test advances the counter
        // itself. The third pass asks for 3, which equals the maximum, and the counter wraps to 0.
        f.action->SetAttackCounter(f.action->attackCounter + 1);
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
    // The timers come out 0.05 s longer than the lengths given to the clip set: 0.35 becomes 0.4
    // and 0.55 becomes 0.6.
    EXPECT_FLOAT_EQ(timers[0], 0.4f);
    EXPECT_FLOAT_EQ(timers[2], 0.6f);
    EXPECT_EQ(f.action->attackCounter, 0);
    EXPECT_EQ(f.action->attackType, AttackType::BASIC);
    EXPECT_FLOAT_EQ(f.action->attackCounterTimer, 1.0f);  // the combo window reopens

    // The window runs out: back to step 0. A whiff breaks it at once.
    f.action->SetAttackCounter(2);
    // The window was reopened at 1 s by the call above, and 61 default steps are enough to close
    // it.
    Step(61);
    EXPECT_EQ(f.action->attackCounter, 0);
    EXPECT_FLOAT_EQ(f.action->attackCounterTimer, 0.0f);
    f.action->SetAttackCounter(1);
    // Three empty slots mean that nothing was hit, and the counter drops from 1 to 0 without any
    // step of the clock. The hit values are a temporary that lives until the end of this
    // statement, so the pointer is good only during the call.
    f.action->HitTargets(std::vector<HitBox*>(3, nullptr), MakeHitValues().get(), {});
    EXPECT_EQ(f.action->attackCounter, 0);
}

TEST_F(CharacterActionTest, AttackSpeedTwoHalvesTheStepAndOnlyTheLastResetStaysPending) {
    auto f = MakeFighter("F", {0, 0});
    f.character->testAspdBonus = 1.0f;
    ClipSet clips;
    clips.AddAttack(0.55f);  // retimed length 0.6 s
    clips.AddAttack(0.55f);
    f.action->actionClips = &clips.actionClips;
    Step();
    // The bonus of 1 on top of the normal speed gives 2, and the times below depend on it, so the
    // test stops here if it is off. The step before it lets the stat be computed.
    ASSERT_FLOAT_EQ(f.character->computedAspd, 2.0f);

    f.action->Attack();
    // The retimed 0.6 s is divided by the speed of 2, and the animator runs twice as fast to fit.
    EXPECT_FLOAT_EQ(f.action->attackTimer, 0.3f);
    EXPECT_FLOAT_EQ(f.animator->speed(), 2.0f);
    Step(6, 0.05f);  // 0.1 s later the second step
    f.action->attackCounter = 1;
    f.action->Attack();
    // Counted from the second attack, 0.25 s of its 0.3 s has passed, so the doubled speed must
    // still hold and its own reset must still be waiting.
    Step(5, 0.05f);  // 0.35 s after the first: its reset was cancelled
    EXPECT_FLOAT_EQ(f.animator->speed(), 2.0f);
    EXPECT_TRUE(f.action->IsInvoking("ResetAttackSpeed"));
    // Two more steps bring the time since the second attack past 0.3 s. The pending reset fires,
    // and none is left behind it.
    Step(2, 0.05f);  // 0.3 s after the second
    EXPECT_FLOAT_EQ(f.animator->speed(), 1.0f);
    EXPECT_FALSE(f.action->IsInvoking("ResetAttackSpeed"));

    // A duration of zero changes the speed for good, until something else sets it.
    f.action->SetAttackSpeed(1.5f, 0.0f);  // no reset scheduled
    EXPECT_FALSE(f.action->IsInvoking("ResetAttackSpeed"));
}

TEST_F(CharacterActionTest, JumpAttackKeepsTheFighterAirborneForTheAttack) {
    auto f = MakeFighter("F", {0, 0});
    ClipSet clips;
    clips.actionClips.jumpAttackClip = clips.Add("jump", 0.8f);
    f.action->actionClips = &clips.actionClips;
    f.action->isCharging = true;
    f.action->isBlocking = true;
    Step();
    f.action->JumpAttack();
    EXPECT_EQ(f.action->attackType, AttackType::JUMP);
    // The jump clip's 0.8 s is taken as it is, and the same length goes to the attack and to the
    // time in the air, so both end together.
    EXPECT_FLOAT_EQ(f.action->attackTimer, 0.8f);
    EXPECT_FLOAT_EQ(f.movement->airborneTimer, 0.8f);
    EXPECT_TRUE(f.movement->isAirborne());
    EXPECT_FALSE(f.action->isCharging);
    EXPECT_FALSE(f.action->isBlocking);
}

TEST_F(CharacterActionTest, GrabResistanceTwoBreaksFreeAfterOneAndAHalfSeconds) {
    auto holder = MakeFighter("Holder", {0, 0});
    auto held = MakeFighter("Held", {0.5f, 0});
    Step();
    held.action->battleStats.grabResistance = 2.0f;
    // The holder's half of the grab is set by hand, so that breaking free has both halves to undo.
    holder.action->grabbedObject = held.go;
    held.action->attackTimer = 0.4f;
    held.action->OnBeingGrabbed(holder.character);
    EXPECT_TRUE(held.action->isGrabbed());
    // The timer starts at 3 and drains at the grab resistance, here 2 per second, which gives the
    // 1.5 s of the test's name.
    EXPECT_FLOAT_EQ(held.action->grabTimer, 3.0f);
    // Being grabbed cuts off the attack that still had 0.4 s to run.
    EXPECT_FLOAT_EQ(held.action->attackTimer, 0.0f);
    EXPECT_TRUE(held.character->isFlipped);  // faces the holder on its left
    EXPECT_TRUE(held.animator->GetBool("grabbed"));

    Step(14, 0.1f);  // 1.4 s
    EXPECT_TRUE(held.action->isGrabbed());
    // After 1.4 s the timer has lost 2.8 of its 3, and the animator is fed the 0.2 that is left.
    EXPECT_NEAR(held.animator->GetFloat("grabbed timer"), 0.2f, 1e-4f);
    Step(1, 0.1f);  // 1.5 s
    // At 1.5 s the timer reaches 0 and the held fighter frees itself. The holder's side must be
    // cleared too, or it would go on holding someone who has left.
    EXPECT_FALSE(held.action->isGrabbed());
    EXPECT_FALSE(holder.action->hasGrab());
    EXPECT_FLOAT_EQ(held.action->grabTimer, 0.0f);
    EXPECT_FALSE(held.animator->GetBool("grabbed"));

    // Let go from the holder's side, with the held fighter already gone: only the own half.
    holder.action->grabbedObject = held.go;
    held.action->grabbingCharacter = holder.character;
    // The holder is destroyed while the held fighter still points at it. After a step, the release
    // must clear the held fighter's own state without needing the holder.
    Object::Destroy(holder.go);
    Step();
    held.action->ReleaseFromGrab();
    EXPECT_FALSE(held.action->isGrabbed());
}

TEST_F(CharacterActionTest, FramePassRunsTheTimersDownAndOnlyTheInvulnerableOneStopsAtZero) {
    auto f = MakeFighter("F", {0, 0});
    Step();
    f.action->SetInvulnerableTimer(1.0f);
    // The longer protection wins: 0.5 is below the 1.0 already set, so the call changes nothing.
    f.action->SetInvulnerableTimer(0.5f);  // never lowered
    EXPECT_FLOAT_EQ(f.action->invulnerableTimer, 1.0f);
    f.action->Flinch();
    f.action->Down(false);
    f.action->attackTimer = 0.25f;
    EXPECT_TRUE(f.action->isFlinching());
    EXPECT_TRUE(f.action->isDown());
    // Four steps of 0.3 s make 1.2 s. Invulnerability ends at 0 instead of -0.2, and the flinch
    // goes from 1 to -0.2. The attack timer falls from 0.25 to -0.05 on the first step and then
    // stays there, while the down timer goes from 3 to 1.8. Code that asks whether a timer is
    // running must therefore test for above zero, not for unequal to zero.
    Step(4, 0.3f);
    EXPECT_FLOAT_EQ(f.action->invulnerableTimer, 0.0f);
    EXPECT_NEAR(f.action->flinchTimer, -0.2f, 1e-5f);
    EXPECT_NEAR(f.action->attackTimer, -0.05f, 1e-5f);  // stopped once below 0
    EXPECT_FALSE(f.action->isAttacking());
    EXPECT_NEAR(f.action->downTimer, 1.8f, 1e-5f);
}

TEST_F(CharacterActionTest, ReactionsCancelWhatTheFighterWasDoing) {
    auto f = MakeFighter("F", {0, 0});
    auto source = MakeFighter("Source", {-2, 0});
    Step();
    f.action->attackTimer = 1.0f;
    f.action->isCharging = true;
    f.action->isBlocking = true;
    // A flinch ends the attack, the charge and the block in one call, with no step in between.
    f.action->OnFlinch();
    EXPECT_FALSE(f.action->isAttacking());
    EXPECT_FALSE(f.action->isCharging);
    EXPECT_FALSE(f.action->isBlocking);

    // The base reaction: an armoured fighter keeps its facing, then the 1 s flinch.
    f.action->fragmentArmorCount = 1;
    // The source stands to the left at x = -2, so an unarmoured fighter would turn to it. One
    // armour hit left is enough to prevent the turn, but not the flinch.
    f.action->OnBeingHit(source.go->transform(), nullptr);
    EXPECT_FALSE(f.character->isFlipped);
    EXPECT_FLOAT_EQ(f.action->flinchTimer, 1.0f);
    f.action->fragmentArmorCount = 0;
    // With the armour count at 0 the same hit now turns the fighter to face left.
    f.action->OnBeingHit(source.go->transform(), nullptr);
    EXPECT_TRUE(f.character->isFlipped);

    f.action->fragmentArmorLevel = 1;
    f.action->fragmentArmorCount = 2;
    f.action->attackTimer = 1.0f;
    // The curve is empty on purpose: cancelling the attack and stripping the armour must not
    // depend on there being an arc to fly.
    f.action->KnockUp(BezeirCurve{});
    EXPECT_FALSE(f.action->isAttacking());
    EXPECT_EQ(f.action->fragmentArmorCount, 0);  // a knock-up strips fragment armour

    // A hit in the air holds the arc for the curve's pause.
    BezeirCurve arc;
    arc.data = std::make_shared<BezeirCurvePointsData>();
    arc.data->points = {{0, 0}, {0.5f, 4}, {1, 0}};
    arc.knockUpDuration = 1.0f;
    arc.pauseDuration = 0.15f;
    f.action->KnockUp(arc);
    // A step lets the arc get under way. It lasts 1 s, so the fighter is still in the air when the
    // next hit comes.
    Step();
    ASSERT_TRUE(f.knockUp->isActive);
    f.action->OnBeingHit(source.go->transform(), nullptr);
    EXPECT_FLOAT_EQ(f.knockUp->pauseTimer, 0.15f);
}

TEST_F(CharacterActionTest, ReviveBringsTheFighterBackWithFullHpAndASecondOfSafety) {
    auto f = MakeFighter("F", {0, 0}, WeaknessTriangle::Element::ROCK, 10, 300);
    Step();
    // The dead state is put together by hand: no hit points, the dead flag, the hit box off and
    // the object off. Revive has to undo all four, because a fighter left with any one of them
    // could not fight on.
    f.hp->Consume(300);
    f.action->isDead = true;
    f.hitBox->SetEnabled(false);
    f.go->SetActive(false);
    f.action->Revive();
    EXPECT_FALSE(f.action->isDead);
    EXPECT_TRUE(f.go->activeSelf());
    EXPECT_TRUE(f.hitBox->enabled());
    EXPECT_EQ(f.hp->currentInt(), 300);
    EXPECT_FLOAT_EQ(f.action->invulnerableTimer, 1.0f);
}

// The routine form waits two frames after every second landed hit. Meanwhile the attacker's
// query buffer is rewritten by its next attack and a target may be destroyed: the routine works
// from its own copy of the targets and skips the ones that are gone.
TEST_F(CharacterActionTest, RoutineTargetLoopOwnsItsTargetsAndSkipsDestroyedOnes) {
    auto attacker = MakeFighter("Attacker", {0, 0}, WeaknessTriangle::Element::ROCK, 10);
    auto t1 = MakeFighter("T1", {1, 0});
    auto t2 = MakeFighter("T2", {1, 0});
    auto t3 = MakeFighter("T3", {1, 0});
    auto t4 = MakeFighter("T4", {1, 0});
    auto other = MakeFighter("Other", {5, 0});
    Step();
    attacker.action->InitializeNonAllocProperties();
    // A reference, not a copy: the writes further down change the very buffer the routine was
    // started with.
    auto& buffer = attacker.action->hitBoxesNonAlloc;
    buffer[0] = t1.hitBox;
    buffer[1] = t2.hitBox;
    buffer[2] = t3.hitBox;
    buffer[3] = t4.hitBox;
    // Kept in a local because the routine goes on using the pointer after its wait; a temporary
    // would be gone by then.
    auto v = MakeHitValues(100);
    attacker.action->StartRoutine(
        attacker.action->IEHitTargets(buffer, v.get(), attacker.action->GetHitProperties(v.get())));
    // Starting the routine runs it up to its first wait at once, so the first two targets have
    // lost 10 of their 1000 before any step.
    EXPECT_EQ(t1.hp->currentInt(), 990);
    EXPECT_EQ(t2.hp->currentInt(), 990);
    EXPECT_EQ(t4.hp->currentInt(), 1000);  // waiting after the second hit

    // Plays the part of the next attack: the slots the routine has not reached now hold another
    // fighter, who would be hit if the routine read the live buffer.
    std::fill(buffer.begin(), buffer.end(), nullptr);
    buffer[2] = other.hitBox;
    buffer[3] = other.hitBox;
    Object::Destroy(t3.go);
    Step();
    // One frame of the two-frame wait is over, so the closing report on the hits must not have
    // come yet.
    EXPECT_EQ(attacker.action->hasHitCalls, 0);
    Step();
    EXPECT_EQ(t4.hp->currentInt(), 990);
    EXPECT_EQ(other.hp->currentInt(), 1000);
    ASSERT_EQ(attacker.action->hasHitCalls, 1);
    // The first, second and fourth targets count and the destroyed third does not: 3 hits of 10
    // make 30.
    EXPECT_EQ(attacker.action->lastHitCount, 3);
    EXPECT_EQ(attacker.action->lastTotalDamage, 30);

    // A loop that lands nothing breaks the combo at its end.
    attacker.action->attackCounter = 2;
    // The single empty slot lands no hit, so there is no wait and the routine is finished when
    // this call returns.
    attacker.action->StartRoutine(attacker.action->IEHitTargets(std::vector<HitBox*>{nullptr}, v.get(),
                                                                attacker.action->GetHitProperties(v.get())));
    EXPECT_EQ(attacker.action->attackCounter, 0);
}

TEST_F(CharacterActionTest, SwapOutCleansUpUnlessDead) {
    auto f = MakeFighter<Character, DroppingAction>("F", {0, 0});
    auto held = MakeFighter("Held", {1, 0});
    ContinuousMovementData drift;
    Step();
    // Dashing and drifting, charging, holding a fighter and an item, down.
    auto busy = [&] {
        f.movement->isDashing = true;
        f.movement->activeContinuousMovement = &drift;
        f.movement->totalAcceleration = 3.0f;
        f.action->isCharging = true;
        f.action->grabbedObject = held.go;
        f.action->downTimer = 2.0f;
        f.animator->SetBool(AnimatorParameters::kDown, true);
        // Takes back the trigger left by an earlier swap, so that each check below sees only what
        // its own swap did.
        f.animator->ResetTrigger(AnimatorParameters::kSwapOut);
    };
    busy();
    // No step runs between the swap and the checks, so everything here is done by the call itself
    // and the trigger is still set when it is read.
    f.action->Swap();
    EXPECT_FALSE(f.movement->isDashing);
    EXPECT_EQ(f.movement->activeContinuousMovement, nullptr);
    EXPECT_FLOAT_EQ(f.movement->totalAcceleration, 0.0f);
    EXPECT_FALSE(f.action->isCharging);
    EXPECT_FALSE(f.action->hasGrab());
    EXPECT_EQ(f.action->drops, 1);
    EXPECT_FLOAT_EQ(f.action->downTimer, 0.0f);
    EXPECT_FALSE(f.animator->GetBool(AnimatorParameters::kDown)) << "gets up";
    EXPECT_TRUE(f.animator->GetBool(AnimatorParameters::kSwapOut));

    busy();
    f.action->isDead = true;
    // The state is the same as before except for the dead flag, and now the swap must leave all of
    // it alone. The drop count stays at the 1 of the first swap.
    f.action->Swap();
    EXPECT_TRUE(f.movement->isDashing);
    EXPECT_TRUE(f.action->isCharging);
    EXPECT_TRUE(f.action->hasGrab());
    EXPECT_EQ(f.action->drops, 1);
    EXPECT_FLOAT_EQ(f.action->downTimer, 2.0f);
    EXPECT_FALSE(f.animator->GetBool(AnimatorParameters::kSwapOut));
}

TEST_F(CharacterActionTest, SpecialModeLetsGoOfAGrabAndAGrabbedFighterStopsDrifting) {
    auto f = MakeFighter("F", {0, 0});
    auto held = MakeFighter("Held", {0.5f, 0});
    ContinuousMovementData drift;
    Step();
    held.movement->activeContinuousMovement = &drift;
    held.movement->totalAcceleration = 2.0f;
    // Clearing only the movement would not be enough: the built-up acceleration of 2 has to go as
    // well, or the next drift would start with it.
    held.action->OnBeingGrabbed(f.character);
    EXPECT_EQ(held.movement->activeContinuousMovement, nullptr);
    EXPECT_FLOAT_EQ(held.movement->totalAcceleration, 0.0f);
    // Completes the link from the holder's side, so that the special mode has a fighter to let go
    // of.
    f.action->grabbedObject = held.go;
    ASSERT_TRUE(held.action->isGrabbed());

    f.movement->isDashing = true;
    f.action->isCharging = true;
    f.action->StartSpecial();
    EXPECT_TRUE(f.action->isSpecialAttackMode);
    EXPECT_FALSE(f.action->hasGrab());
    EXPECT_FALSE(held.action->isGrabbed()) << "the held fighter is let go";
    EXPECT_FALSE(f.movement->isDashing);
    EXPECT_FALSE(f.action->isCharging);
}

// Klonders and enemies take armour hits alike: fragment armour plays its sound and shows its spark
// in place of the attack's, the breaking hit its own, sturdiness the red spark; used-up armour
// shows nothing, a spark that may not be replaced shows as it is, and an air hit shows the plain
// spark. An enemy's air hit also uses up one of its juggles.
TEST_F(ArmourReactionTest, KlondersAndEnemiesShowTheArmourSparkAndSoundOfTheHit) {
    const Color plain{1, 1, 1, 1}, yellow{1, 1, 0, 1}, broken{1, 0.5f, 0, 1}, red{1, 0, 0, 1};
    OnHitEffect* plainSpark = Spark("plain", plain);
    // It has the same colour as the plain spark but may not be replaced, so seeing that colour on
    // an armour hit means the armour's spark was held back.
    OnHitEffect* fixedSpark = Spark("fixed", plain, false);
    OnHitEffect* yellowSpark = Spark("yellow", yellow);
    OnHitEffect* brokenSpark = Spark("broken", broken);
    OnHitEffect* redSpark = Spark("red", red);
    struct Case {
        const char* what;
        int level, count, sturdy;
        bool airborne;
        const OnHitEffect* spark;
        std::optional<Color> shown;
        int hitSounds, breakSounds;
        int countAfter;
    };
    // A level above 0 with a count of 0 is used-up armour and shows nothing, while level 0 with
    // count 0 is no armour and shows the attack's own spark. The breaking hit takes the count from
    // 1 to 0 and plays only the breaking sound. In the air the count stays at 2, as armour is not
    // consulted.
    const Case cases[] = {
        {"fragment hit", 1, 2, 0, false, plainSpark, yellow, 1, 0, 1},
        {"breaking hit", 1, 1, 0, false, plainSpark, broken, 0, 1, 0},
        {"used-up armour", 1, 0, 0, false, plainSpark, std::nullopt, 0, 0, 0},
        {"fragments before sturdiness", 2, 3, 1, false, plainSpark, yellow, 1, 0, 2},
        {"sturdy", 0, 0, 1, false, plainSpark, red, 0, 0, 0},
        {"not replaceable", 1, 2, 0, false, fixedSpark, plain, 1, 0, 1},
        {"no armour", 0, 0, 0, false, plainSpark, plain, 0, 0, 0},
        {"airborne", 1, 2, 1, true, plainSpark, plain, 0, 0, 2},
    };
    auto klonder = MakeFighter<Player, PlayerAction>("Klonder", {0, 0});
    auto enemy = MakeFighter<Enemy, EnemyAction, EnemyHpVital>("Enemy", {3, 0});
    Step();
    // The two fighters have different types, and the list needs a single one, hence the casts to
    // the shared base.
    for (Character* c :
         {static_cast<Character*>(klonder.character), static_cast<Character*>(enemy.character)}) {
        c->redArmorOnHit = redSpark;
        c->yellowArmorOnHit = yellowSpark;
        c->yellowArmorOnBreak = brokenSpark;
    }
    for (CharacterAction* a :
         {static_cast<CharacterAction*>(klonder.action), static_cast<CharacterAction*>(enemy.action)}) {
        a->superArmorHitSfx = &hitSound;
        a->superArmorBreakSfx = &breakSound;
    }
    // The fighter is a generic parameter because the two bundles differ in type, yet both offer
    // the members used here.
    const auto run = [&](const Case& c, auto& f) {
        // Sparks and sounds from the previous case are removed first, since both are counted from
        // zero below. The loop relies on Release taking the spark out of this list.
        auto& inUse = OnHitEffectsPool::instance->inUse;
        while (!inUse.empty()) static_cast<OnHitEffect*>(inUse.back().get())->Release();
        NullAudioBackend::Instance().Clear();
        f.action->fragmentArmorLevel = c.level;
        f.action->fragmentArmorCount = c.count;
        f.action->sturdyLevel = c.sturdy;
        f.knockUp->isActive = c.airborne;
        f.action->CheckSuperArmor(c.spark);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Played("sfx_armor_hit"), c.hitSounds);
        EXPECT_EQ(Played("sfx_armor_break"), c.breakSounds);
        EXPECT_EQ(f.action->fragmentArmorCount, c.countAfter);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            SCOPED_TRACE("klonder");
            run(c, klonder);
        }
        {
            SCOPED_TRACE("enemy");
            // Read before each run, because the airborne case lowers it and the enemy is shared by
            // all cases.
            const int juggles = enemy.action->juggleCount;
            run(c, enemy);
            EXPECT_EQ(enemy.action->juggleCount, juggles - (c.airborne ? 1 : 0));
        }
    }
}
