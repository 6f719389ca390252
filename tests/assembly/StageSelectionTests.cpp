// The hub's stage selection as the game builds it: chapter 1's panel with its stage tiles and a
// tile's difficulty menu; and the campaign's objects starting each run from the design data.
#include <gtest/gtest.h>

#include "assembly/scenes/SceneData.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "hub/PlayMenu.h"
#include "hub/StageButton.h"
#include "hub/StageDifficultyMenu.h"
#include "hub/StageInfo.h"
#include "hub/StageScreenMenu.h"
#include "support/assembly/SceneFlowFixture.h"

namespace {

class StageSelectionTest : public SceneFlowFixture {
protected:
    static engine::Button* ButtonNamed(const char* name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(StageSelectionTest, ChapterOneOpensIntoItsStageTilesAndATileIntoItsDifficultyMenu) {
    DataManager::SaveStage(1, 1, false, {1, 1, {1, 1, 1}, {}});
    ASSERT_TRUE(BootIntoHub());
    ASSERT_TRUE(StageScreenMenu::instance && PlayMenu::instance);

    PlayMenu::instance->StoryModeClicked();  // the play panel's story mode shows the story list
    Step();
    ASSERT_TRUE(ButtonNamed("Chapter Button 1"));
    ButtonNamed("Chapter Button 1")->Press();
    StepSeconds(1.2f);  // the panel settles and shows its tiles
    engine::Button* tile12 = ButtonNamed("Stage Button 1-2");
    ASSERT_TRUE(ButtonNamed("Stage Button 1-1") && tile12 && ButtonNamed("Stage Button 1-3"));
    EXPECT_TRUE(tile12->interactable()) << "1-1 has its EASY star";
    EXPECT_FALSE(ButtonNamed("Stage Button 1-3")->interactable());
    EXPECT_FALSE(engine::GameObject::Find("Quick Loot Button 1-1")) << "HARD not cleared";
    EXPECT_TRUE(engine::GameObject::Find("Chapter Border")) << "the border frames the list";

    tile12->Press();
    Step();
    EXPECT_FALSE(engine::GameObject::Find("Chapter Border")) << "no strip of it under the difficulty menu";
    ASSERT_TRUE(StageScreenMenu::instance->stageDifficultyMenu);
    EXPECT_EQ(StageScreenMenu::instance->stageDifficultyMenu->stage,
              SceneData::Main().FindStage("chapter1_stage2"));
    EXPECT_TRUE(ButtonNamed("Difficulty Play Button"));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);

    // Back to the tiles: the border with them.
    StageScreenMenu::instance->BackToStagesPanel();
    Step();
    EXPECT_TRUE(engine::GameObject::Find("Chapter Border"));
}

TEST_F(StageSelectionTest, ARunsStageStateDoesNotReachTheNextRun) {
    StageInfo* stage = SceneData::Main().FindStage("chapter1_stage2");
    ASSERT_TRUE(stage);
    stage->autoLootReward = stage->easyLevel.reward;
    stage->hardLevel.completionData.InitData({1, 1, 1});
    stage->unlocked = true;
    engine::StaticState::Reset(engine::StaticScope::Session);  // as the data wipe's reboot does
    EXPECT_EQ(SceneData::Main().FindStage("chapter1_stage2"), stage);
    EXPECT_EQ(stage->autoLootReward, nullptr);
    EXPECT_EQ(stage->hardLevel.completionData.CountStar(), 0);
    EXPECT_FALSE(stage->unlocked);
}

}  // namespace
