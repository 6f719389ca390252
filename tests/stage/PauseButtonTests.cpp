/*
 * Opens and closes the pause menu through the button and checks the static isPaused flag, the time
 * scale and the menu's visibility together.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "stage/PauseButton.h"
#include "stage/Stage.h"
#include "support/engine/EngineFixture.h"

using namespace engine;

namespace {

class PauseButtonTest : public EngineFixture {};

}  // namespace

TEST_F(PauseButtonTest, PauseFreezesTheBattleUnlessTheStageIsComplete) {
    auto* button = GameObject::Create("Pause")->AddComponent<PauseButton>();
    button->pauseMenu = GameObject::Create("Pause Menu");
    button->pauseMenu->SetActive(false);

    button->Pause();
    EXPECT_TRUE(PauseButton::isPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(button->pauseMenu->activeSelf());
    button->Resume();
    EXPECT_FALSE(PauseButton::isPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(button->pauseMenu->activeSelf());

    // With a complete stage in the scene, Pause must change nothing: the flag stays false and time
    // keeps running at 1.
    GameObject::Create("Stage")->AddComponent<Stage>()->isComplete = true;
    button->Pause();
    EXPECT_FALSE(PauseButton::isPaused);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}
