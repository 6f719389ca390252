// A stage as the hub launches it (stage 1-1 on EASY with its three screen scenes): the lead
// klonder's start, the vitals panels, and what the victory, game-over and reward screens do to
// the battle under them.
#include <gtest/gtest.h>

#include "assembly/scenes/SceneData.h"
#include "flow/GameManager.h"
#include "hub/StageInfo.h"
#include "platform/FakeBackend.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/team/PlayerCharacterContainer.h"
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
