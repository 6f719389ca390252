#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/arms/TaongGBurstArm.h"
#include "combat/skills/AnimationSkill.h"
#include "combat/skills/SummonSkill.h"
#include "combat/vitals/Vital.h"
#include "core/events/ProgressEvents.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "enemies/boss/IndicatorController.h"
#include "enemies/bosses/TaongGEnemyAction.h"
#include "enemies/bosses/TaongGEnemyAnimationController.h"
#include "enemies/bosses/TaongGEnemyMovement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "flow/GameManager.h"
#include "stage/ArenaScene.h"
#include "support/ArenaFixture.h"

using engine::Vector2;

namespace {

// The mud giant of the game's data beside the klonder, its decisions held until a test drives
// them; the stage's difficulty is set per test.
class TaongGTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.klonderPosition = {-4.0f, 0.0f};
        o.enemyPositions = {};
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        if (!GameManager::instance) GameManager::CreateInstance();
        SetDifficulty(0);
    }
    static void SetDifficulty(int difficulty) { GameManager::instance->stageDifficulty = difficulty; }

    TaongGEnemyAction* Spawn(Vector2 at = {2.0f, 0.0f}) {
        giant = arena.SpawnEnemy("mud_giant", at);
        brain = giant.body->GetComponent<EnemyController>();
        brain->hasControl = false;
        auto* a = dynamic_cast<TaongGEnemyAction*>(giant.action);
        Step();
        return a;
    }
    static float Now() { return engine::Time::time(); }
    static void StepFor(float seconds) {
        const float end = Now() + seconds;
        while (Now() < end) Step();
    }
    static int ActiveFists(const TaongGEnemyAction& a) {
        int n = 0;
        for (const auto& arm : a.burstController->arms) n += arm->isActive ? 1 : 0;
        return n;
    }
    static int Warnings(const TaongGEnemyAction& a) {
        return static_cast<int>(a.indicatorController->indicators.size());
    }

    ArenaFighter giant;
    EnemyController* brain = nullptr;
};

}  // namespace

// The two routines walk the same waves: a wave above the stage's difficulty shows neither
// warnings nor fists and its delay is not waited by the fists, while the warnings still wait a
// skipped entry's delay after a wave they showed.
TEST_F(TaongGTest, WavesAboveTheStagesDifficultyAreSkippedYetTheWarningsWaitTheirDelay) {
    TaongGEnemyAction* a = Spawn();
    ASSERT_NE(a, nullptr);
    a->burstArmWaves = {{0.5f, {0.0f, 90.0f}, 0}, {1.0f, {45.0f, 135.0f, 225.0f}, 2}, {0.3f, {180.0f}, 0}};
    const float start = Now();
    a->StartTantrumIndicators();
    a->StartTantrumHands();
    Step();
    EXPECT_EQ(Warnings(*a), 2) << "the first wave's warnings at once";
    EXPECT_EQ(ActiveFists(*a), 0);

    StepFor(0.55f - (Now() - start));
    EXPECT_EQ(ActiveFists(*a), 2) << "the first wave after its delay";
    StepFor(0.85f - (Now() - start));
    EXPECT_EQ(ActiveFists(*a), 3) << "the HARD wave's delay is not waited: the last one follows 0.3 s on";
    for (const auto& arm : a->burstController->arms) {
        if (arm->isActive) {
            EXPECT_GT(std::fabs(arm->targetPoint.y - arm->targetPoint.x), 0.1f) << "no 45° fist";
        }
    }
    EXPECT_EQ(Warnings(*a), 2) << "the warnings wait the skipped entry's 1 s";
    StepFor(1.05f - (Now() - start));
    EXPECT_EQ(Warnings(*a), 3) << "then the last wave's one";

    // On HARD every wave counts.
    a->CancelCalls();
    a->burstController->Disable();
    SetDifficulty(2);
    a->indicatorController->indicators.clear();
    a->StartTantrumIndicators();
    StepFor(1.35f);
    EXPECT_EQ(Warnings(*a), 6);
}

// A flinch in the air takes back the end call and the routines and gives control back; the
// jump's destination stays, so the giant still lands and throws its tantrum. A flinch outside
// the tantrum does not give control back: the giant did not take it.
TEST_F(TaongGTest, AFlinchDuringTheJumpCancelsTheRoutinesButTheGiantStillLandsAndTantrums) {
    TaongGEnemyAction* a = Spawn();
    ASSERT_NE(a, nullptr);
    auto* movement = dynamic_cast<TaongGEnemyMovement*>(giant.movement);
    a->JumpToCenter();
    EXPECT_FALSE(brain->hasControl);
    EXPECT_TRUE(a->isDoingBurst);
    ASSERT_TRUE(StepUntil([&] { return movement->jumpTargetMovementDestination.has_value(); }, 120));
    a->StartTantrumIndicators();  // a routine left from before, to see it stopped
    a->ResetEndSpecial();

    a->OnFlinch();
    EXPECT_TRUE(brain->hasControl);
    EXPECT_FALSE(a->isDoingBurst);
    EXPECT_FALSE(a->IsInvoking("EndSpecial"));
    EXPECT_TRUE(a->tantrumRoutines.empty());
    EXPECT_TRUE(movement->jumpTargetMovementDestination.has_value());

    ASSERT_TRUE(StepUntil([&] { return a->isSpecialAttackMode; }, 600)) << "lands and tantrums";
    EXPECT_TRUE(a->IsInvoking("EndSpecial"));
    EXPECT_LT(std::fabs(giant.body->transform()->position().x), 0.2f) << "in the middle of the area";

    // Outside the tantrum a flinch leaves a frozen giant frozen.
    a->EndSpecial();
    brain->hasControl = false;
    a->OnFlinch();
    EXPECT_FALSE(brain->hasControl);
}

// The double is left out of the first test, so it comes only at a decision where another
// special is usable, and it is locked after its one summon.
TEST_F(TaongGTest, TheDoubleComesOncePerFightAndOnlyBesideAnotherUsableSpecial) {
    TaongGEnemyAction* a = Spawn();
    ASSERT_NE(a, nullptr);
    brain->targetCharacter = arena.ActiveKlonder().character;
    Character* target = brain->targetCharacter.get();
    a->specialAttackCount = 0;  // no tantrum
    a->dashAttack->cdTime = 99.0f;
    a->mudUpperCut->cdTime = 99.0f;
    a->longArmAttack->cdTime = 99.0f;
    EXPECT_FALSE(a->CanUseSpecialAttack()) << "the double alone is no reason to act";

    a->mudUpperCut->cdTime = 0.0f;
    ASSERT_TRUE(a->CanUseSpecialAttack());
    ASSERT_TRUE(a->IsInSpecialAttackRange(target));
    EXPECT_EQ(a->skillToUse, TaongGEnemyAction::SUMMON_DUPPLE);
    a->StartSpecial();
    Step();
    EXPECT_EQ(a->summonDupple->summons.size(), 1u);
    EXPECT_FALSE(a->summonDupple->isUnlocked);

    a->summonDupple->cdTime = 0.0f;
    ASSERT_TRUE(a->CanUseSpecialAttack());
    a->IsInSpecialAttackRange(target);
    EXPECT_NE(a->skillToUse, TaongGEnemyAction::SUMMON_DUPPLE);
    a->specialAttackCount = 1;
    ASSERT_TRUE(a->IsInSpecialAttackRange(target));
    EXPECT_EQ(a->skillToUse, TaongGEnemyAction::TANTRUM) << "the tantrum wins over everything";
}

// Left to themselves the uppercut and the long arm would be used again at the next decision:
// their clips start their rest.
TEST_F(TaongGTest, TheUppercutAndLongArmClipsStartTheirCooldowns) {
    TaongGEnemyAction* a = Spawn();
    ASSERT_NE(a, nullptr);
    auto* anim = dynamic_cast<TaongGEnemyAnimationController*>(giant.anim);
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->Methods().Find("StartCD") != nullptr);
    anim->StartCD("mudUpperCut");
    EXPECT_FLOAT_EQ(a->mudUpperCut->cdTime, a->mudUpperCut->cooldown);
    EXPECT_FLOAT_EQ(a->longArmAttack->cdTime, 0.0f);
    anim->StartCD("longArm");
    EXPECT_FLOAT_EQ(a->longArmAttack->cdTime, a->longArmAttack->cooldown);
    EXPECT_FALSE(a->mudUpperCut->CanBeUsed());
}

TEST_F(TaongGTest, ItsDefeatReportsTheEasyOrHardEventAndNothingOnMedium) {
    std::vector<std::string> heard;
    ProgressEvents::Achievements().Add(
        [&heard](AchievementEvent e, int v, bool) {
            const std::string name = AchievementEventName(e);
            if (name.find("TAONG") != std::string::npos) heard.push_back(name + " " + std::to_string(v));
        },
        this);
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {"DEFEAT_TAONG_G_EASY 1"}}, {1, {}}, {2, {"DEFEAT_TAONG_G_HARD 1"}}};
    for (const auto& [difficulty, expected] : cases) {
        heard.clear();
        SetDifficulty(difficulty);
        TaongGEnemyAction* a = Spawn();
        ASSERT_NE(a, nullptr);
        a->ResetEndSpecial();
        giant.hp->Consume(100000);
        EXPECT_EQ(heard, expected) << "difficulty " << difficulty;
        EXPECT_FALSE(a->IsInvoking("EndSpecial")) << "a dead giant's pending end is dropped";
        StepFor(1.5f);
    }
    ProgressEvents::Achievements().RemoveTag(this);
}

// The area completes when its enemies' objects go off: a giant killed at any point of its jump
// must still play its death and switch off, not hang in the air waiting to land.
TEST_F(TaongGTest, AGiantKilledDuringItsJumpDiesAndSwitchesOff) {
    for (const int framesIntoJump : {-1, 0, 5, 20}) {  // -1: killed on the ground
        TaongGEnemyAction* a = Spawn();
        ASSERT_NE(a, nullptr);
        auto* movement = dynamic_cast<TaongGEnemyMovement*>(giant.movement);
        if (framesIntoJump >= 0) {
            a->JumpToCenter();
            ASSERT_TRUE(StepUntil([&] { return movement->jumpTargetMovementDestination.has_value(); }, 120));
        }
        for (int i = 0; i < framesIntoJump && movement->jumpTargetMovementDestination; ++i) Step();
        giant.hp->Consume(100000);
        ASSERT_TRUE(a->isDead);
        // The dead giant may be destroyed during the wait: watch it through weak handles.
        const engine::Ref<engine::GameObject> body = giant.body;
        const engine::Ref<TaongGEnemyAction> action = a;
        const engine::Ref<TaongGEnemyMovement> moving = movement;
        bool tantrum = false, stillJumping = false;
        const float end = Now() + 8.0f;
        while (Now() < end && body && body->activeInHierarchy()) {
            Step();
            tantrum = tantrum || (action && action->isSpecialAttackMode);
            stillJumping = moving && moving->jumpTargetMovementDestination.has_value();
        }
        EXPECT_FALSE(body && body->activeInHierarchy()) << framesIntoJump << " frames into the jump";
        EXPECT_FALSE(tantrum) << "no tantrum from a dead giant";
        EXPECT_FALSE(stillJumping);
    }
}
