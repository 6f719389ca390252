// A stage as the hub launches it (stage 1-1 on EASY with its three screen scenes): the lead
// klonder's start, the vitals panels, and what the victory, game-over and reward screens do to
// the battle under them.
#include <gtest/gtest.h>

#include "combat/vitals/Vital.h"
#include "economy/RewardMenu.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/GameOverMenu.h"
#include "stage/PlayerVitalsVisualizer.h"
#include "stage/Stage.h"
#include "support/assembly/SceneFlowFixture.h"

namespace {

class StageRunTest : public SceneFlowFixture {
protected:
    // 1-1 on EASY, as the difficulty menu plays it.
    void PlayFirstStage() { ASSERT_TRUE(BootIntoFirstStage()); }
    static Player* Lead() { return PlayerCharacterContainer::Current(); }
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    static void BackKey() {
        engine::InputSource::PushKey(engine::KeyCode::Escape, true);
        Step();
        engine::InputSource::PushKey(engine::KeyCode::Escape, false);
        Step();
    }
    // The lead falls for good: the game-over screen offers its revive.
    static void Defeat() {
        Player* lead = Lead();
        lead->hpVital->Consume(lead->hpVital->total);
        ASSERT_TRUE(RunUntil([] { return GameOverMenu::IsShowing(); }, 600));
    }
};

}  // namespace

TEST_F(StageRunTest, TheFirstStageAfterALaunchHasTheFiveStepCombo) {
    // Nothing saved and the moves' shared states as a launch leaves them: locked.
    PlayFirstStage();
    ASSERT_TRUE(Lead() && Lead()->playerAction());
    EXPECT_EQ(Lead()->playerAction()->battleStats.maxAttackCounter, 5);
}

TEST_F(StageRunTest, TheBattleScreenShowsTheLeadsVitalsAndNoReservePanelForATeamOfOne) {
    PlayFirstStage();
    Player* lead = Lead();
    ASSERT_TRUE(lead);
    engine::GameObject* top = engine::GameObject::Find("Player Vitals 1");
    ASSERT_TRUE(top && top->activeInHierarchy());
    auto* panel = top->GetComponent<PlayerVitalsVisualizer>();
    ASSERT_TRUE(panel && panel->imageHPBar);
    EXPECT_EQ(panel->player.get(), lead);
    EXPECT_EQ(panel->nameText->text(), "Tavrin");
    EXPECT_EQ(panel->levelText->text(), std::to_string(lead->level));
    EXPECT_FLOAT_EQ(panel->imageHPBar->fillAmount(), 1.0f);
    lead->hpVital->Consume(lead->hpVital->total / 4);
    EXPECT_NEAR(panel->imageHPBar->fillAmount(), lead->hpVital->GetRate(), 1e-6f);
    EXPECT_LT(panel->imageHPBar->fillAmount(), 1.0f);
    EXPECT_EQ(panel->staminaText->text(), std::to_string(lead->staminaVital->currentInt()));
    EXPECT_FALSE(engine::GameObject::Find("Player Vitals 2")) << "no reserve klonder, no reserve panel";
}

// What the battle keeps doing under the screens that end it: nothing shows through the victory
// screen, and the back key presses its Continue once it shows.
TEST_F(StageRunTest, TheVictoryScreenCoversTheBattleAndTheBackKeyPressesContinue) {
    PlayFirstStage();
    ASSERT_TRUE(Shown("Stage Timer Text") && Shown("Burst Button") && Shown("Player Vitals 1"));
    ASSERT_TRUE(Lead() && Lead()->gameObject()->activeInHierarchy());
    Stage::instance->CheckComplete();
    ASSERT_TRUE(RunUntil([] { return Shown("Victory Panel"); }, 600));
    EXPECT_FALSE(Shown("Stage Timer Text"));
    EXPECT_FALSE(Shown("Burst Button"));
    EXPECT_FALSE(Shown("Player Vitals 1"));
    EXPECT_FALSE(Lead()->gameObject()->activeInHierarchy()) << "the klonder is not drawn over the screen";

    BackKey();  // during the reveal input is held: nothing
    StepSeconds(1.0f);
    EXPECT_TRUE(Shown("Victory Panel"));
    EXPECT_FALSE(IsLoaded("Over World"));
    ASSERT_TRUE(RunUntil([] { return Shown("Double Gold Button"); }, 900));
    BackKey();
    ASSERT_TRUE(RunUntil([] { return IsLoaded("Over World") && !IsLoaded("Victory Screen"); }, 600));
}

// The clock stops while the revive offer, the game-over panel and the refund's reward screen
// are up; the back key takes the game-over panel's Home and does nothing on the offer.
TEST_F(StageRunTest, TheClockStopsUnderTheGameOverScreensAndTheBackKeyGoesHomeFromThePanel) {
    PlayFirstStage();
    Defeat();
    const float clock = Stage::instance->stageTime();
    StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(Stage::instance->stageTime(), clock) << "under the revive offer";
    BackKey();
    EXPECT_TRUE(GameOverMenu::instance->isCounting) << "the back key leaves the offer to its countdown";
    EXPECT_EQ(Store().GetInt("REVIVEcount", 0), 0);
    ASSERT_TRUE(RunUntil([] { return Shown("Game Over Panel"); }, 600));
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Stage::instance->stageTime(), clock) << "under the game-over panel";

    // The refund's reward screen over it: still stopped, and the battle hidden under it.
    GameOverMenu::instance->OnAdFinished();
    Step();
    ASSERT_TRUE(RewardMenu::instance && RewardMenu::instance->IsShowing());
    EXPECT_FALSE(Shown("Stage Timer Text"));
    EXPECT_FALSE(Shown("Burst Button"));
    BackKey();  // the reward screen holds the back key
    EXPECT_TRUE(RewardMenu::instance->IsShowing());
    EXPECT_FLOAT_EQ(Stage::instance->stageTime(), clock);
    RewardMenu::instance->Close();
    Step();

    BackKey();  // the game-over panel's Home
    ASSERT_TRUE(RunUntil([] { return IsLoaded("Over World") && !IsLoaded("Game Over Screen"); }, 600));
}
