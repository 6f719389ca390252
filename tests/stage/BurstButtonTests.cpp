// The burst button in a fight: the energy gate, the freeze under the flash, the special after it,
// and what a press refused before or after the flash leaves behind.
#include <gtest/gtest.h>

#include "combat/fighter/BattleState.h"
#include "combat/vitals/Vital.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyController.h"
#include "enemies/boss/BossBattleUI.h"
#include "engine/core/GameObject.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/input/PlayerController.h"
#include "stage/SpecialAttackButton.h"
#include "support/ArenaFixture.h"

namespace {

// One klonder faces two enemies, and the button is driven by calling OnClick directly. The tests
// count time in frames at 60 a second, so the 0.5 s flash lasts 30 steps.
class BurstTest : public ArenaFixture {
protected:
    ArenaOptions Options() const override {
        ArenaOptions o;
        o.team = {"tavrin"};
        o.klonderPosition = {-2.0f, 0.0f};
        o.enemyPositions = {{-0.8f, 0.0f}, {2.0f, 0.5f}};
        // The enemies must be able to decide on their own, or their standing still under the flash
        // would prove nothing.
        o.enemiesDecide = true;
        o.unlockMoves = true;
        return o;
    }
    void SetUp() override {
        ArenaFixture::SetUp();
        engine::GameObject* go = engine::GameObject::Create("Burst");
        button = go->AddComponent<SpecialAttackButton>();
        button->burstFullEffects = engine::GameObject::Create("Glow");
        klonder = arena.ActiveKlonder();
        Step();
    }
    // Leaves the meter `shortBy` points under its total: Fill(1) gives total - 1, Fill() a full
    // one. The step afterwards gives the button a frame to see the new value before a test looks
    // at the glow or presses.
    void Fill(int shortBy = 0) {
        Vital* e = klonder.energy();
        e->Init(e->total - shortBy, e->total);
        Step();
    }
    EnemyController* Brain(int i) const {
        return arena.Enemies().at(i).body->GetComponent<EnemyController>();
    }

    SpecialAttackButton* button = nullptr;
    ArenaFighter klonder;
};

// Reports a complete stage from the moment it is set, so handing it to BattleState in mid-flash
// stands for a victory.
struct FinishedStage : BattleState::RunningStage {
    bool IsStageComplete() const override { return true; }
    int StageLevel() const override { return 1; }
};

}  // namespace

TEST_F(BurstTest, OneShortOfFullDoesNothingAndTheGlowStaysOff) {
    Fill(1);
    int bursts = 0;
    button->onBurst.Add([&] { ++bursts; });
    EXPECT_FALSE(button->burstFullEffects->activeSelf());
    button->OnClick();
    EXPECT_EQ(bursts, 0);
    EXPECT_TRUE(klonder.player()->HasControl());
    Fill();
    EXPECT_TRUE(button->burstFullEffects->activeSelf());
}

TEST_F(BurstTest, TheFlashFreezesTheFightThenTheSpecialPlaysAndEnds) {
    Brain(1)->hasControl = false;  // frozen by something else before the burst
    Fill();
    button->OnClick();
    EXPECT_EQ(klonder.energy()->currentInt(), 0);
    EXPECT_FALSE(klonder.player()->HasControl());
    EXPECT_GE(klonder.action->invulnerableTimer, 1.5f);
    // Position and HP are copied before the flash runs, to be compared for exact equality near its
    // end.
    const engine::Vector2 enemyAt = arena.Enemies()[0].position();
    const float hp = klonder.hp->current;
    Step(28);  // under the 0.5 s flash
    EXPECT_FALSE(Brain(0)->hasControl);
    EXPECT_FALSE(arena.Enemies()[0].action->isAttacking()) << "enemies neither decide nor attack";
    EXPECT_EQ(arena.Enemies()[0].position(), enemyAt);
    EXPECT_EQ(klonder.hp->current, hp);
    // Frame 32, about 0.53 s after the press, is just past the flash: control is back and the
    // special has begun.
    Step(4);
    EXPECT_TRUE(Brain(0)->hasControl);
    EXPECT_FALSE(Brain(1)->hasControl) << "an enemy frozen before stays frozen";
    EXPECT_TRUE(klonder.player()->HasControl());
    EXPECT_TRUE(klonder.action->isSpecialAttackMode);
    EXPECT_EQ(klonder.action->attackType, AttackType::SPECIAL);
    EXPECT_TRUE(ArenaScene::StepUntil([&] { return !klonder.action->isSpecialAttackMode; }, 90))
        << "the special ends with its clip";
    // So the next full gauge bursts again, even pressed the moment the special ended.
    Fill();
    // The listener is added after the first burst, so the count of 1 belongs to the second press
    // alone.
    int bursts = 0;
    button->onBurst.Add([&] { ++bursts; });
    button->OnClick();
    EXPECT_EQ(bursts, 1);
}

TEST_F(BurstTest, APressDuringAnAttackIsRefusedForFree) {
    Fill();
    // The meter is full here, so it is the running attack that refuses the press and not the
    // energy gate.
    klonder.action->SetAttackTimer(0.4f);
    button->OnClick();
    EXPECT_EQ(klonder.energy()->currentInt(), klonder.energy()->total);
    EXPECT_FALSE(klonder.action->isSpecialAttackMode);
    EXPECT_TRUE(klonder.player()->HasControl());
}

TEST_F(BurstTest, ASpecialRefusedAfterTheFlashGivesTheEnergyBackAndEndsSpecialMode) {
    Fill();
    button->OnClick();
    Step(10);
    // Set at frame 10 with 2 s to run, the attack still has well over a second left when the flash
    // ends at frame 30. The 25 steps below go to frame 35, past that point.
    klonder.action->SetAttackTimer(2.0f);  // caught in an attack as the flash ends
    Step(25);
    EXPECT_FALSE(klonder.action->isSpecialAttackMode);
    EXPECT_EQ(klonder.energy()->currentInt(), klonder.energy()->total);
}

TEST_F(BurstTest, AFlashEndingAfterVictoryOrForAKlonderWithoutControlLeavesItOff) {
    FinishedStage won;
    Fill();
    button->OnClick();
    BattleState::SetStage(&won);
    Step(35);
    // `won` lives on this function's stack, so BattleState has to let go of it before the test
    // returns.
    BattleState::ClearStage(&won);
    EXPECT_FALSE(klonder.player()->HasControl());
    EXPECT_FALSE(klonder.action->isSpecialAttackMode);

    // Without control at the press (a boss intro, a tutorial step), the flash gives none back.
    Rebuild(Options());
    // The rebuilt arena has a new klonder, so the handle is read again and a new button made
    // before the second half.
    klonder = arena.ActiveKlonder();
    button = engine::GameObject::Create("Burst")->AddComponent<SpecialAttackButton>();
    Step();
    Fill();
    klonder.player()->DisableController();
    button->OnClick();
    Step(35);
    EXPECT_FALSE(klonder.player()->HasControl());
}

TEST_F(BurstTest, ABossIntroRefusesTheBurstAndOneBegunUnderTheFlashHoldsEveryoneToItsEnd) {
    auto* intro = engine::GameObject::Create("Boss UI")->AddComponent<BossBattleUI>();
    // At 1 s the intro's flash outlasts the burst's 0.5 s. Begun at frame 10, it is only 30 frames
    // in when the checks at frame 40 run.
    intro->bossFlashDuration = 1.0f;
    Step();
    Enemy* boss = arena.Enemies()[1].body->GetComponent<Enemy>();

    Fill();
    intro->SetBoss(boss, {});
    button->OnClick();
    EXPECT_EQ(klonder.energy()->currentInt(), klonder.energy()->total) << "refused during the intro";
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return !intro->IsShowingIntro(); }, 90));
    EXPECT_TRUE(klonder.player()->HasControl());

    // No Fill is needed before this press, because the refused one spent nothing.
    button->OnClick();
    Step(10);
    intro->SetBoss(boss, {});  // the boss walks in under the flash
    Step(30);                  // the flash is over, the intro is not
    EXPECT_FALSE(klonder.player()->HasControl());
    EXPECT_FALSE(Brain(0)->hasControl);
    EXPECT_FALSE(klonder.action->isSpecialAttackMode);
    EXPECT_EQ(klonder.energy()->currentInt(), klonder.energy()->total) << "the burst is given back";
    // Control returns to the klonder and both enemies with the end of the intro, not with the end
    // of the flash it overlapped.
    ASSERT_TRUE(ArenaScene::StepUntil([&] { return !intro->IsShowingIntro(); }, 90));
    EXPECT_TRUE(klonder.player()->HasControl());
    EXPECT_TRUE(Brain(0)->hasControl);
    EXPECT_TRUE(Brain(1)->hasControl);
}
