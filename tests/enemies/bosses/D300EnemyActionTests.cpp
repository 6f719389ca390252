/*
 * Drives the robot boss's action and animation controller together, without the arena, through its
 * choice of special, its shots, its laser, its explosions and its defeat report. The fixture hangs
 * three skills on one fighter and gives the laser skill its own controller and clips.
 * CanUseSpecialAttack picks and records a special and StartSpecial runs it; the tests then call
 * the controller's methods by hand where the animation would, such as CreateLaser. Whatever ends
 * the special must also clean up the state the two objects share: the beam, the swapped controller
 * and the running explosions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "combat/devices/BloodBurst.h"
#include "combat/projectiles/HorizontalProjectile.h"
#include "combat/projectiles/VerticalProjectile.h"
#include "combat/skills/CoolingDownSkill.h"
#include "core/events/ProgressEvents.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHpVital.h"
#include "enemies/bosses/D300EnemyAction.h"
#include "enemies/bosses/D300EnemyAnimationController.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "support/FighterFixture.h"
#include "support/engine/EngineFixture.h"

using namespace engine;
using namespace fighter_fixture;

namespace {

constexpr const char* kBeam = "test/d300_beam";
constexpr const char* kFalling = "test/d300_falling";
constexpr const char* kStraight = "test/d300_straight";

// The robot with its three skills, the laser's own clips and controller, a facade of its kind and
// shot templates that stay where they are made.
class D300Test : public EngineFixture {
protected:
    std::vector<std::string> heard;
    // The clip list below holds plain pointers into this array. Members are destroyed in reverse
    // order of declaration, so keeping the array first lets the clips outlive the list.
    std::unique_ptr<AnimationClip> clips_[3];
    MultiAnimationClipModifier laserClips;
    std::shared_ptr<AnimatorController> laserController = FacadeParameters();

    Fighter<Enemy, D300EnemyAction, EnemyHpVital> robot;
    D300EnemyAnimationController* anim = nullptr;

    void SetUp() override {
        EngineFixture::SetUp();
        GameManager::CreateInstance();
        // The beam is switched off before its component is added, and its sprite sits on a child
        // object, so the template returns a complete but inactive beam.
        Templates::Register(kBeam, [] {
            GameObject* go = GameObject::Create("beam");
            go->SetActive(false);
            auto* beam = go->AddComponent<BloodBurst>();
            GameObject* body = GameObject::Create("body");
            body->transform()->SetParent(go->transform(), false);
            beam->beamSprite = body->AddComponent<SpriteRenderer>();
            return go;
        });
        Templates::Register(kFalling, [] {
            GameObject* go = GameObject::Create("falling");
            // With no launch at the start, the missile keeps the launching position it was given
            // and the test can read it back.
            go->AddComponent<VerticalProjectile>()->launchOnStart = false;
            return go;
        });
        Templates::Register(kStraight, [] {
            GameObject* go = GameObject::Create("straight");
            go->AddComponent<HorizontalProjectile>()->speed = 0.0f;
            return go;
        });
        for (int i = 0; i < 3; ++i) {
            clips_[i] = std::make_unique<AnimationClip>();
            // The lengths come out as 0.5, 1.0 and 1.5 s. All three add up to 3.0 s, the first two
            // to 1.5 s, and the laser tests rely on being able to tell those sums apart.
            clips_[i]->length = 0.5f * static_cast<float>(i + 1);
            laserClips.clips.push_back({clips_[i].get(), -1.0f});
        }
        laserController->name = "laser";

        robot = MakeFighter<Enemy, D300EnemyAction, EnemyHpVital>("D300", {0, 0},
                                                                  WeaknessTriangle::Element::PAPER, 10, 100);
        robot.hp->hpDifficultyMultipliers = {1, 1, 1};
        D300EnemyAction& a = *robot.action;
        a.missileBarrageSkill = robot.go->AddComponent<CoolingDownSkill>();
        a.chestMissileSkill = robot.go->AddComponent<CoolingDownSkill>();
        a.chestLaserSkill = robot.go->AddComponent<CoolingDownSkill>();
        for (CoolingDownSkill* s :
             {a.missileBarrageSkill.get(), a.chestMissileSkill.get(), a.chestLaserSkill.get()})
            s->caster = robot.character;
        // The laser skill alone gets a controller of its own, so a swap and its undoing can be
        // seen by comparing the animator's controller with this one.
        a.chestLaserSkill->customAnimController = laserController;
        a.chestLaserSkill->customeAnimations = &laserClips;
        a.chestLaser = Template(kBeam);
        a.missileBarrageProjectile = Template(kFalling);
        a.chestMissileProjectile = Template(kStraight);
        // The two offsets differ in size on purpose: with equal ones, mirrored launchers would
        // land on the same two places and a swap of sides would go unseen.
        a.leftXOffset = -0.6f;
        a.rightXOffset = 0.8f;
        anim = robot.go->AddComponent<D300EnemyAnimationController>();
        anim->characterAction = robot.action;
        anim->animator = robot.animator;
        // The link runs both ways. The controller creates the laser on the action, and the
        // action's flinch, knock-up and end of special stop the controller's explosions.
        a.animationController = anim;
        Step();

        ProgressEvents::Achievements().Add(
            [this](AchievementEvent e, int v, bool) {
                heard.push_back(std::string(AchievementEventName(e)) + " " + std::to_string(v));
            },
            this);
    }
    void TearDown() override {
        ProgressEvents::Achievements().RemoveTag(this);
        EngineFixture::TearDown();
    }

    // The skills cooling or ready, as asked.
    void Cooling(bool laser, bool barrage, bool missile) {
        // A skill counts as ready at a cooldown time of zero, so writing the time directly sets up
        // any mix without using a skill first.
        robot.action->chestLaserSkill->cdTime = laser ? 5.0f : 0.0f;
        robot.action->missileBarrageSkill->cdTime = barrage ? 5.0f : 0.0f;
        robot.action->chestMissileSkill->cdTime = missile ? 5.0f : 0.0f;
    }
    // Turns seconds into steps at 60 a second, with half a step added so that the cast rounds to
    // the nearest: 1.4 s gives 84 steps and 0.2 s gives 12.
    static void StepFor(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    template <class T>
    static std::vector<T*> Made() {
        std::vector<T*> out;
        for (T* t : Object::FindObjectsOfType<T>()) out.push_back(t);
        return out;
    }
};

}  // namespace

TEST_F(D300Test, TheLaserComesFirstThenTheBarrageThenTheChestMissile) {
    struct Case {
        bool laserCooling, barrageCooling, missileCooling;
        bool chosen;
        int special;
    };
    // The second row shows that the laser needs no other skill to be ready, and the third that the
    // barrage goes before the missile when both are.
    const Case cases[] = {
        {false, false, false, true, D300EnemyAction::CHEST_LASER},
        {false, true, true, true, D300EnemyAction::CHEST_LASER},
        {true, false, false, true, D300EnemyAction::MISSILE_BARRAGE},
        {true, true, false, true, D300EnemyAction::CHEST_MISSILE},
        {true, true, true, false, D300EnemyAction::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.laserCooling << c.barrageCooling << c.missileCooling);
        // Cleared for each row, or the last one could read the chest missile left by the row
        // before it instead of NONE.
        robot.action->specialSkillUsed = D300EnemyAction::NONE;
        Cooling(c.laserCooling, c.barrageCooling, c.missileCooling);
        EXPECT_EQ(robot.action->CanUseSpecialAttack(), c.chosen);
        EXPECT_EQ(robot.action->specialSkillUsed, c.special);
    }
}

TEST_F(D300Test, TheBarragesLaunchersSwapSidesWhenTheRobotFacesLeftAndShotsAreTheRobots) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        robot.character->Flip(left);
        // Removed at once and not at the end of a step, because the missiles are counted right
        // after the two shots and the first round's must not be among them.
        for (VerticalProjectile* v : Made<VerticalProjectile>()) Object::DestroyImmediate(v->gameObject());
        robot.action->ShootMissileBarrage(true);
        robot.action->ShootMissileBarrage(false);
        const std::vector<VerticalProjectile*> missiles = Made<VerticalProjectile>();
        ASSERT_EQ(missiles.size(), 2u);
        // The search promises no order, so the positions are sorted before they are compared.
        std::vector<float> xs;
        for (VerticalProjectile* m : missiles) {
            EXPECT_EQ(m->sourceCharacter.get(), robot.character);
            xs.push_back(m->launchingPosition.x);
        }
        std::sort(xs.begin(), xs.end());
        // Facing right the launchers stand at -0.6 and 0.8. Facing left both signs turn, giving
        // 0.6 and -0.8, which sort to -0.8 and 0.6.
        EXPECT_FLOAT_EQ(xs[0], left ? -0.8f : -0.6f);
        EXPECT_FLOAT_EQ(xs[1], left ? 0.6f : 0.8f);

        robot.action->ShootChestMissile();
        // Taking the last one found is enough because the shot is destroyed at the end of the
        // round, leaving one in the scene at a time.
        HorizontalProjectile* shot = Made<HorizontalProjectile>().back();
        EXPECT_EQ(shot->isFlipped, left);
        EXPECT_EQ(shot->sourceCharacter.get(), robot.character);
        Object::DestroyImmediate(shot->gameObject());
    }
}

TEST_F(D300Test, AFlinchDuringTheLaserEndsTheBeamAtOnceAndPutsTheOwnControllerBack) {
    // Kept before the special starts, since StartSpecial puts the laser's controller in its place.
    const auto own = robot.animator->runtimeAnimatorController();
    Cooling(false, false, false);
    ASSERT_TRUE(robot.action->CanUseSpecialAttack());
    robot.action->StartSpecial();
    EXPECT_EQ(robot.animator->runtimeAnimatorController(), laserController);
    // The attack timer covers 0.5 + 1.0 + 1.5 s, longer than the 1.5 s after which the special
    // itself ends.
    EXPECT_FLOAT_EQ(robot.action->attackTimer, 3.0f) << "all three laser clips";
    EXPECT_TRUE(robot.action->IsInvoking("EndSpecial"));
    EXPECT_EQ(robot.action->fragmentArmorLevel, 2);
    anim->CreateLaser();
    BloodBurst* beam = robot.action->currentLaser.get();
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->isGrowing);
    EXPECT_EQ(beam->casterCharacter.get(), robot.character);

    // One flinch has to undo everything StartSpecial and CreateLaser set up: the beam, the
    // action's hold on it, the controller, the pending end and the special mode. The beam pointer
    // taken above is still needed, as the action has let go of it by then.
    robot.action->OnFlinch();
    EXPECT_FALSE(beam->isGrowing) << "the beam retracts";
    EXPECT_EQ(robot.action->currentLaser.get(), nullptr);
    EXPECT_EQ(robot.animator->runtimeAnimatorController(), own);
    EXPECT_FALSE(robot.action->IsInvoking("EndSpecial"));
    EXPECT_FALSE(robot.action->isSpecialAttackMode);
    // The swap back resets the animator: the flinch is shown, and no cancel is left over to cut
    // the robot's next special at its start.
    EXPECT_TRUE(robot.animator->GetBool("flinch"));
    EXPECT_FALSE(robot.animator->GetBool("cancel special"));
}

TEST_F(D300Test, TheLaserEndsAfterItsOwnFirstTwoClipsAndItsLastFrameHandsTheControllerBack) {
    const auto own = robot.animator->runtimeAnimatorController();
    Cooling(false, false, false);
    // Called for its side effect: with all three skills ready it records the laser as the special
    // to use.
    robot.action->CanUseSpecialAttack();
    robot.action->StartSpecial();
    anim->CreateLaser();
    BloodBurst* beam = robot.action->currentLaser.get();
    ASSERT_NE(beam, nullptr);
    // Long enough that the beam cannot run out by itself within the test, so its retreat must come
    // from the end of the special.
    beam->duration = 100.0f;
    // At 1.4 s the special is still short of its 1.5 s end; the further 0.2 s carries it to 1.6 s
    // and past it.
    StepFor(1.4f);
    EXPECT_TRUE(beam->isGrowing);
    StepFor(0.2f);  // 0.5 + 1.0 s
    EXPECT_FALSE(beam->isGrowing);
    EXPECT_FALSE(robot.action->isSpecialAttackMode);
    // The controller comes back by this separate call, which stands for the last frame of the
    // laser's animation.
    anim->ResetChestLaserAnimatorController();
    EXPECT_EQ(robot.animator->runtimeAnimatorController(), own);
}

TEST_F(D300Test, TheExplosionsStopOnFlinchKnockUpDeathEndOfSpecialAndSwitchOff) {
    // Death stands last because one robot serves all five rounds and the earlier stops need it
    // alive.
    const char* stops[] = {"flinch", "knock-up", "end of special", "switched off", "death"};
    for (const char* stop : stops) {
        SCOPED_TRACE(stop);
        anim->StartRandomExplostion();
        // A step passes before the check, so the explosions are known to be running and the stop
        // has something to end.
        Step();
        ASSERT_TRUE(anim->IsExploding());
        const std::string s = stop;
        if (s == "flinch") robot.action->OnFlinch();
        if (s == "knock-up") robot.action->OnKnockUp();
        if (s == "end of special") robot.action->EndSpecial();
        if (s == "switched off") robot.go->SetActive(false);
        if (s == "death") robot.hp->Consume(1000);
        EXPECT_FALSE(anim->IsExploding());
        // Brings the robot back after the switched-off round; without it the explosions of the
        // death round would be started on an inactive object.
        robot.go->SetActive(true);
    }
}

TEST_F(D300Test, OnTheTutorialStageItsDefeatIsNeverReportedElsewhereEasyAndHardAre) {
    struct Case {
        bool tutorial;
        int difficulty;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, 0, {}},  {true, 1, {}},
        {true, 2, {}},  {false, 0, {"DEFEAT_D3000_EASY 1"}},
        {false, 1, {}}, {false, 2, {"DEFEAT_D3000_HARD 1"}},
    };
    StageInfo stage;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.tutorial ? "tutorial " : "stage ") << c.difficulty);
        // The listener keeps adding to the same list, so it is emptied before each case.
        heard.clear();
        stage.isTutorial = c.tutorial;
        GameManager::SetSelectedStageInfo(&stage, c.difficulty);
        // Called directly, without emptying the hit points, so that the same robot can report its
        // defeat six times over.
        robot.action->OnBossDeath();
        EXPECT_EQ(heard, c.expected);
    }
}
