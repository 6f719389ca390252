/*
 * Checks that a game manager brings in the battle, victory and game-over scenes when a stage
 * object exists and does not when there is none, with the scenes registered empty so that a valid
 * scene handle is the sign of loading.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/GlobalConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "stage/Stage.h"
#include "support/engine/EngineFixture.h"

namespace {

// The three screens a stage runs with, registered empty.
class GameManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        int index = 20;
        for (const char* name : kScreens)
            engine::SceneManager::RegisterScene(name, index++, [](engine::Scene) {});
        engine::GameObject::Create("Scene Loader")->AddComponent<SceneLoaderMain>();
    }
    // True only when all three handles are valid, so false means at least one screen is absent,
    // not that none is loaded.
    static bool ScreensLoaded() {
        for (const char* name : kScreens)
            if (!engine::SceneManager::GetSceneByName(name).isValid()) return false;
        return true;
    }
    static constexpr const char* kScreens[] = {GlobalConstants::SCENE_NAME_BATTLE_SCREEN,
                                               GlobalConstants::SCENE_NAME_VICTORY_SCREEN,
                                               GlobalConstants::SCENE_NAME_GAME_OVER};
};

}  // namespace

// A stage scene opened directly (from the tools) gets its screens added beside it.
TEST_F(GameManagerTest, AStageOpenedDirectlyLoadsItsScreensAndNothingElseDoes) {
    engine::GameObject::Create("Game Manager")->AddComponent<GameManager>();
    Step(30);
    EXPECT_FALSE(ScreensLoaded()) << "no stage: nothing to add";
    // Destroyed at once, not at the end of a frame, so the first manager is gone before the second
    // one is created below.
    engine::Object::DestroyImmediate(GameManager::instance->gameObject());

    // The stage is made before the manager, so it is already there whenever the manager looks for
    // one.
    engine::GameObject::Create("Stage")->AddComponent<Stage>();
    engine::GameObject::Create("Game Manager")->AddComponent<GameManager>();
    Step(30);
    EXPECT_TRUE(ScreensLoaded());
}
