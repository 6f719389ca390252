// The kits of Mayor, Crizy, the bee and TaongG in the arena, and what their records refuse.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "combat/arms/TaongGBurstArm.h"
#include "combat/arms/TaongGLongArm.h"
#include "combat/devices/CrizyFanAccelerated.h"
#include "combat/devices/SecondHandSmoke.h"
#include "combat/fighter/CharacterMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/util/Log.h"
#include "player/Player.h"
#include "player/heroes/Crizy.h"
#include "player/heroes/Jesterbee.h"
#include "player/heroes/Mayor.h"
#include "player/heroes/ShownSprites.h"
#include "player/heroes/TaongG.h"
#include "stage/ArenaScene.h"
#include "support/ArenaFixture.h"
#include "support/DesignDataFiles.h"
#include "support/engine/EngineFixture.h"

namespace {

// Plays four heroes' specials and devices frame by frame at sixty frames a second, and loads
// altered design files to see them refused. Lead rebuilds the arena around one hero and hands back
// its action, on which the tests call the special, the arm or the throw directly. They then step
// to just before and just after a moment worked out from the clip lengths or burst times.
// Projectiles and effects are found by searching the live objects or shown sprites. The data test
// needs no arena and works on text and a registry alone.
constexpr int kSecond = 60;

class HeroKitsTest : public ArenaFixture {
protected:
    // Every call rebuilds the arena, so an action from an earlier call must not be used again. If
    // the hero's action is not a TAction, the failure is recorded and null is returned; ASSERT
    // cannot be used here because it needs a function returning void.
    template <class TAction>
    TAction* Lead(const std::string& hero) {
        ArenaOptions o;
        o.team = {hero};
        Rebuild(o);
        auto* action = dynamic_cast<TAction*>(arena.ActiveKlonder().action);
        EXPECT_NE(action, nullptr) << hero;
        Step();
        return action;
    }
};

// Rounds to the nearest frame, for lengths of zero or more: 0.33 seconds is 19.8 frames and gives
// 20, where a bare cast would give 19.
int Frames(float seconds) {
    return static_cast<int>(seconds * kSecond + 0.5f);
}

}  // namespace

// The special ends (mode off) after the first two clips while the attack timer still covers the
// clips left; invulnerability lasts at least the attack timer.
TEST_F(HeroKitsTest, MayorCrizyAndTaongGEndTheirSpecialAfterTwoClipsWhileTheTimerRunsOn) {
    // Each hero keeps its special's clips in a member of its own class, so the row carries a
    // function to fetch them. The static_cast inside is valid only for the hero named in the same
    // row.
    struct Row {
        const char* hero;
        std::function<const MultiAnimationClipModifier*(PlayerAction*)> clips;
    };
    const Row rows[] = {
        {"mayor", [](PlayerAction* a) { return &static_cast<MayorAction*>(a)->mClipSpecialAttack; }},
        {"crizy", [](PlayerAction* a) { return &static_cast<CrizyAction*>(a)->mClipSpecialAttack; }},
        {"taong_g", [](PlayerAction* a) { return &static_cast<TaongGAction*>(a)->specialAttackAnimation; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.hero);
        auto* hero = Lead<PlayerAction>(row.hero);
        ASSERT_NE(hero, nullptr);
        const MultiAnimationClipModifier* clips = row.clips(hero);
        ASSERT_EQ(clips->clips.size(), 3u);
        const float twoClips = clips->GetModifiedLength(0, 2);
        hero->StartSpecial();
        // The timer spans all three clips, while the special's mode is expected to end after two.
        EXPECT_FLOAT_EQ(hero->attackTimer, clips->GetModifiedLength(0, 3));
        EXPECT_GE(hero->invulnerableTimer, hero->attackTimer);
        // Stops two frames before the second clip ends; the three steps that follow cross that end
        // by one frame.
        Step(Frames(twoClips) - 2);
        EXPECT_TRUE(hero->isSpecialAttackMode);
        Step(3);
        EXPECT_FALSE(hero->isSpecialAttackMode);
        EXPECT_TRUE(hero->isAttacking()) << "the third clip still holds the hero";
    }
}

TEST_F(HeroKitsTest, TaongGsFistsComeAtTheirBurstTimesEvenAfterTheSpecialEnded) {
    auto* taongG = Lead<TaongGAction>("taong_g");
    taongG->burstTimes = {0.2f, 1.3f};  // the second after the special's end
    ASSERT_TRUE(taongG->burstController);
    // The same arm is watched for both bursts, so it has to go in again before the second can be
    // noticed.
    TaongGBurstArm* fist = taongG->burstController->arms.at(0).get();
    taongG->StartSpecial();
    // 0.2 seconds is 12 frames: after 11 the fist must still be in, and after 13 it must be out.
    Step(Frames(0.2f) - 1);
    EXPECT_FALSE(fist->isActive);
    Step(2);
    EXPECT_TRUE(fist->isActive);
    // Without this wait, the next one would be met at once by the first fist still being out.
    ASSERT_TRUE(StepUntil([&] { return !fist->isActive; }, 2 * kSecond));
    ASSERT_TRUE(StepUntil([&] { return fist->isActive; }, kSecond));
    EXPECT_FALSE(taongG->isSpecialAttackMode);
}

TEST_F(HeroKitsTest, ATaongGHitWhileItsArmIsOutLosesTheArmAndEveryFistStillDue) {
    auto* taongG = Lead<TaongGAction>("taong_g");
    // The hit comes after five frames, about 0.08 seconds, so both fists are still due when it
    // lands.
    taongG->burstTimes = {0.5f, 1.0f};
    taongG->StartSpecial();
    taongG->ExpandLongArm();
    Step(5);
    ASSERT_TRUE(taongG->longArm->isActive);
    taongG->OnBeingHit(arena.Enemies().at(0).body->transform(), nullptr);
    EXPECT_FALSE(taongG->longArm->isActive);
    EXPECT_FALSE(taongG->longArm->gameObject()->activeSelf());
    Step(2 * kSecond);
    for (const auto& fist : taongG->burstController->arms) EXPECT_FALSE(fist->isActive);
}

// The long arm goes along the facing and, back at its shortest, ends the charge.
TEST_F(HeroKitsTest, TaongGsLongArmReachesAlongTheFacingAndEndsTheCharge) {
    auto* taongG = Lead<TaongGAction>("taong_g");
    // Turned left, so a hook that ignored the facing would end up on the wrong side of the body.
    taongG->character()->Flip(true);
    // The charge is started first, so there is one for the arm to end when it comes back.
    taongG->StartCharge();
    taongG->ExpandLongArm();
    Step(3);
    EXPECT_LT(taongG->longArm->hookTransform->position().x, taongG->transform()->position().x);
    EXPECT_TRUE(taongG->isCharging);
    ASSERT_TRUE(StepUntil([&] { return !taongG->longArm->isActive; }, 3 * kSecond));
    EXPECT_FALSE(taongG->isCharging);
}

TEST_F(HeroKitsTest, TheBeeCanOnlyRunThroughItsSpecialAndGetsItsOwnSpeedBack) {
    auto* bee = Lead<JesterbeeAction>("chowkat");
    CharacterMovement* movement = bee->movement();
    // Read before the special, which replaces the running speed with its own.
    const float speed = movement->runningSpeed;
    bee->StartSpecial();
    EXPECT_FLOAT_EQ(movement->runningSpeed, bee->specialAttackMovementData.speed);
    EXPECT_GT(bee->specialAttackMovementData.speed, speed);
    // Two frames past the first clip the attack timer has run out but the special goes on, so the
    // refusals below come from the special's mode and not from an attack in progress.
    Step(Frames(bee->mClipSpecialAttack.GetModifiedLength(0, 1)) + 2);
    EXPECT_FALSE(bee->isAttacking()) << "past the first clip";
    ASSERT_TRUE(bee->isSpecialAttackMode);
    EXPECT_FALSE(bee->CanAttack());
    EXPECT_FALSE(bee->CanJump());
    EXPECT_FALSE(bee->CanJumpAttack());
    EXPECT_FALSE(bee->CanDash());
    EXPECT_FALSE(bee->CanCharge());
    ASSERT_TRUE(StepUntil([&] { return !bee->isSpecialAttackMode; }, 5 * kSecond));
    // Compared exactly, since the old speed must be put back as it was, not worked out again.
    EXPECT_EQ(movement->runningSpeed, speed);
    EXPECT_TRUE(bee->CanAttack());
    EXPECT_TRUE(bee->CanJump());
    EXPECT_TRUE(bee->CanDash());
    EXPECT_TRUE(bee->CanCharge());
}

TEST_F(HeroKitsTest, CrizysFansStartOneUnitAheadAlongTheFacingAndFlyThatWay) {
    auto* crizy = Lead<CrizyAction>("crizy");
    for (bool left : {false, true}) {
        SCOPED_TRACE(left);
        crizy->character()->Flip(left);
        const float x = crizy->transform()->position().x;
        // Counted for each facing, because a fan from the first pass may still be flying in the
        // second.
        const std::size_t before = engine::Object::FindObjectsOfType<CrizyFanAccelerated>().size();
        crizy->LaunchFan();
        std::vector<CrizyFanAccelerated*> fans = engine::Object::FindObjectsOfType<CrizyFanAccelerated>();
        ASSERT_GT(fans.size(), before);
        // Takes the last fan in the list as the new one, which relies on the search listing
        // objects in the order they were made.
        CrizyFanAccelerated* fan = fans.back();
        // Checked before any frame is stepped, so this is the starting place and not a point on
        // the flight.
        EXPECT_NEAR(fan->transform()->position().x, x + (left ? -1.0f : 1.0f), 1e-4f);
        EXPECT_EQ(fan->casterCharacter.get(), crizy->character());
        Step(10);
        EXPECT_EQ(fan->transform()->position().x < x, left);
    }
}

using HeroKitDataTest = EngineFixture;

TEST_F(HeroKitDataTest, AKitRefusesTooFewPunchesAndSkillsThatSummonNoFan) {
    const struct {
        const char* from;
        const char* to;
        const char* field;
    } rows[] = {
        {R"("punches": ["mayor_red_punch", "mayor_blue_punch"])", R"("punches": ["mayor_red_punch"])",
         "punches"},
        {R"("fanSkill": { "projectile": "crizy_hero_fan")", R"("fanSkill": { "projectile": "grunt_shot")",
         "fanSkill.projectile"},
        {R"("twisterSkill": { "projectile": "crizy_hero_twister")",
         R"("twisterSkill": { "projectile": "barrel")", "twisterSkill.projectile"},
    };
    // Each row spoils one field in otherwise unchanged design files, so the error it raises can be
    // tied to that field.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.field);
        // A new copy for every row, so an earlier row's change does not carry over.
        std::map<std::string, std::string> files = DesignDataFiles();
        std::string& text = files.at("combat/player_fighters.json");
        const std::size_t at = text.find(row.from);
        // If the design file is reworded and the text is no longer found, the test stops here
        // instead of loading unaltered data.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, std::string(row.from).size(), row.to);
        engine::DataRegistry registry;
        // The types have to be registered before the texts are loaded, or there would be nothing
        // to check the records against.
        ArenaScene::RegisterTypes(registry);
        const engine::DataErrors errors = registry.LoadFromTexts(files);
        EXPECT_FALSE(errors.Empty());
        EXPECT_NE(errors.Message().find(row.field), std::string::npos) << errors.Message();
    }
}

// A clip naming a punch type the kit lacks throws nothing and says so; the kit's own fly.
TEST_F(HeroKitsTest, TheMayorThrowsItsKitsPunchesAndNothingForAnUnknownType) {
    auto* mayor = Lead<MayorAction>("mayor");
    // The count taken here serves both throws: the unknown type must leave it as it is, and the
    // blue punch must add exactly one.
    const std::size_t before = engine::Object::FindObjectsOfType<SecondHandSmoke>().size();
    mayor->InstantiatePunch(static_cast<MayorPunchType>(2));
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Mayor: no punch of type 2"));
    EXPECT_EQ(engine::Object::FindObjectsOfType<SecondHandSmoke>().size(), before);
    mayor->InstantiatePunch(MayorPunchType::BLUE_PUNCH);
    std::vector<SecondHandSmoke*> punches = engine::Object::FindObjectsOfType<SecondHandSmoke>();
    ASSERT_EQ(punches.size(), before + 1);
    EXPECT_EQ(punches.back()->throwerCharacter.get(), mayor->character());
}

// The special's second and third clips raise a mud uppercut each where its marker stands, ahead of
// the giant along its facing.
TEST_F(HeroKitsTest, TaongGsSpecialRaisesBothUppercutsAheadAlongItsFacing) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left);
        auto* taongG = Lead<TaongGAction>("taong_g");
        auto* anim = dynamic_cast<TaongGAnimationController*>(taongG->animationController.get());
        ASSERT_NE(anim, nullptr);
        // Turned before the special, and given a frame, so the markers are on the right side when
        // the uppercuts rise.
        taongG->character()->Flip(left);
        Step();
        const auto raised = [] { return ShownSprites("taong_g_uppercut"); };
        ASSERT_TRUE(raised().empty()) << "the markers wait switched off";
        taongG->StartSpecial();
        // Waits until both uppercuts show at the same time, for no longer than the attack timer,
        // which is read just after StartSpecial has set it.
        ASSERT_TRUE(StepUntil([&] { return raised().size() >= 2; }, Frames(taongG->attackTimer)));
        const float x = taongG->transform()->position().x;
        for (engine::SpriteRenderer* uppercut : raised()) {
            EXPECT_EQ(uppercut->transform()->position().x < x, left);
            // More than half a unit away, so an uppercut raised on the giant's own spot would fail
            // even if it fell on the right side.
            EXPECT_GT(std::abs(uppercut->transform()->position().x - x), 0.5f);
        }
        // Pairs the second sprite found with the second marker, so it depends on the order in
        // which ShownSprites lists them.
        EXPECT_NEAR(raised()[1]->transform()->position().x, anim->uppercut2->transform()->position().x,
                    1e-4f);
    }
}
