// A stage as the hub launches it (stage 1-1 on EASY with its three screen scenes): the lead
// klonder's start, the vitals panels, and what the victory, game-over and reward screens do to
// the battle under them.
#include <gtest/gtest.h>

#include "assembly/scenes/SceneData.h"
#include "combat/vitals/Vital.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "platform/FakeBackend.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerCharacterContainer.h"
#include "stage/PlayerVitalsVisualizer.h"
#include "support/assembly/SceneFlowFixture.h"
#include "ui/overlays/LoadingScreen.h"

namespace {

class StageRunTest : public SceneFlowFixture {
protected:
    void SetUp() override {
        SceneFlowFixture::SetUp();
        Backend().SetScript(platform::FakeBackend::Script::Never);
        Boot();
        Step();
    }
    // Plays 1-1 on EASY through the stage record, as the difficulty menu does.
    void PlayFirstStage() {
        GameManager::SetSelectedStageInfo(SceneData::Main().firstLevelStage, 0);
        SceneData::Main().firstLevelStage->easyLevel.Play();
        ASSERT_TRUE(RunUntil([] { return !LoadingScreen::IsVisible(); }, 120));
        Step(2);
    }
    static Player* Lead() { return PlayerCharacterContainer::Current(); }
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
