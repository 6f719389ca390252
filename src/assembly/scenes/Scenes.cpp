/*
 * Fills the scene manager's table of names, build indices and builder functions. RegisterAll first
 * checks that the stage records point at scenes that can be built, then registers the fixed scenes
 * at their constant indices, the stage scenes after them in record order, and the remaining scenes
 * behind those. Registering builds nothing: a builder runs when its scene is loaded.
 * IsFixedSceneName serves both the check and the stage loop, so the two agree on which names are
 * reserved.
 */
#include "assembly/scenes/Scenes.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SideProgression.h"
#include "assembly/scenes/dev/DevScenes.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/SceneManager.h"
#include "engine/util/Log.h"
#include "hub/StageInfoMenu.h"
#include "stage/ArenaScene.h"
#include "stage/EndlessScene.h"
#include "stage/StageSceneBuilder.h"

namespace Scenes {

bool IsFixedSceneName(std::string_view name) {
    // The comparison is by text and case-sensitive. A scene registered outside the stage loop
    // needs its name here as well, or a stage record could claim the same name.
    static const std::string_view fixed[] = {GlobalConstants::SCENE_NAME_INITIALIZATION,
                                             GlobalConstants::SCENE_NAME_TITLESCREEN,
                                             GlobalConstants::SCENE_NAME_OVERWORLD,
                                             GlobalConstants::SCENE_NAME_BATTLE_SCREEN,
                                             GlobalConstants::SCENE_NAME_VICTORY_SCREEN,
                                             GlobalConstants::SCENE_NAME_GAME_OVER,
                                             GlobalConstants::SCENE_NAME_REWARD_MENU,
                                             CLEAN_SCENE_NAME,
                                             CONTAINER_SCENE_NAME,
                                             ArenaScene::kSceneName,
                                             PET_ARENA_SCENE_NAME,
                                             StageSelect::kSceneName,
                                             EndlessSceneData::kSceneName};
    // The developer scenes' names stay reserved in every build, so the design data is valid in both.
    return std::find(std::begin(fixed), std::end(fixed), name) != std::end(fixed) ||
           std::find(std::begin(DevScenes::kSceneNames), std::end(DevScenes::kSceneNames), name) !=
               std::end(DevScenes::kSceneNames);
}

namespace {

// Names every stage record whose scene has no record; the design-data check refuses these, a
// SceneData made in code is not checked.
bool EveryStageSceneHasItsRecord(const SceneData& data) {
    // The loop goes on after a miss, so one run logs all the missing scenes instead of just the
    // first. A level with an empty scene name passes, and so does one with a fixed name, which
    // RegisterAll handles in its own loop.
    bool ok = true;
    for (const auto& record : data.campaign.stages)
        for (auto [field, level] : Campaign::LevelFields(*record.info))
            if (!level->stageSceneName.empty() && !IsFixedSceneName(level->stageSceneName) &&
                !StageSceneBuilder::HasScene(level->stageSceneName)) {
                engine::Log::Error("Scenes: stages.json: record \"" + record.id + "\", field \"" + field +
                                   ".stageSceneName\": no stage scene record \"" + level->stageSceneName +
                                   "\" (data/stages/)");
                ok = false;
            }
    return ok;
}

}  // namespace

bool RegisterAll(const SceneData& data) {
    // Checked before the first registration, so a failure leaves the scene manager without a
    // half-filled table.
    if (!EveryStageSceneHasItsRecord(data)) return false;
    using engine::SceneManager;
    // These indices are the constants 0 to 8, and FIRST_STAGE_SCENE_INDEX follows directly.
    // Another fixed index has to move that constant up too.
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_INITIALIZATION, INITIALIZATION_INDEX,
                                &BuildInitialization);
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_TITLESCREEN, TITLE_SCREEN_INDEX,
                                &BuildTitleScreen);
#if KLONDERS_DEVTOOLS
    // Developer builds put the cheat overlay over the hub and the stage.
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_OVERWORLD, OVER_WORLD_INDEX,
                                [](engine::Scene scene) {
                                    // The hub comes first, so the overlay is added to a scene that
                                    // already has its objects.
                                    BuildHub(scene);
                                    DevScenes::BuildCheatOverlay();
                                });
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_BATTLE_SCREEN, BATTLE_SCREEN_INDEX,
                                [](engine::Scene scene) {
                                    BuildBattleScreen(scene);
                                    DevScenes::BuildCheatOverlay();
                                });
#else
    // The names and indices match those of the developer branch, so the numbering does not depend
    // on the build.
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_OVERWORLD, OVER_WORLD_INDEX, &BuildHub);
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_BATTLE_SCREEN, BATTLE_SCREEN_INDEX,
                                &BuildBattleScreen);
#endif
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_VICTORY_SCREEN, VICTORY_SCREEN_INDEX,
                                &BuildVictoryScreen);
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_GAME_OVER, GAME_OVER_SCREEN_INDEX,
                                &BuildGameOverScreen);
    SceneManager::RegisterScene(GlobalConstants::SCENE_NAME_REWARD_MENU, REWARD_SCREEN_INDEX,
                                &BuildRewardScreen);
    SceneManager::RegisterScene(CLEAN_SCENE_NAME, CLEAN_SCENE_INDEX, &BuildEmpty);
    SceneManager::RegisterScene(CONTAINER_SCENE_NAME, CONTAINER_SCENE_INDEX, &BuildEmpty);

    // Only a registered name uses up an index. With the names A, B and C, where B is reserved, A
    // gets 9, C gets 10 and the practice arena 11. Stages that share a scene yield one name, and
    // so one index.
    int index = FIRST_STAGE_SCENE_INDEX;
    for (const auto& name : data.StageSceneNames()) {
        // The design data refuses these; a SceneData made in code is not checked.
        if (IsFixedSceneName(name)) {
            engine::Log::Warning("Scenes: the stage scene \"" + name +
                                 "\" has the name of another scene; not registered");
            continue;
        }
        // The name is captured by copy because the builder outlives both the loop variable and the
        // list it comes from; a reference would dangle by the time the scene loads.
        SceneManager::RegisterScene(name, index++, [name](engine::Scene) {
            // The stage's objects exist before the tutorial is built over them.
            StageSceneBuilder::BuildScene(name);
            BuildSceneTutorial(name);
        });
    }
    // A practice fight for trying the controls, after the stages.
    SceneManager::RegisterScene(ArenaScene::kSceneName, index, &ArenaScene::BuildScene);
    // This registers a template, not a scene, and takes no build index, so the pet arena still
    // follows at index + 1.
    RegisterRewardPreview();
    // From here `index` stays put and the offsets are written out, so a scene inserted here means
    // renumbering those after it. These indices shift with the number of stage scenes, so no
    // constant can stand for them.
    SceneManager::RegisterScene(PET_ARENA_SCENE_NAME, index + 1, &BuildPetArena);
    SceneManager::RegisterScene(StageSelect::kSceneName, index + 2, &BuildStageSelect);
    SceneManager::RegisterScene(EndlessSceneData::kSceneName, index + 3, &EndlessScene::BuildScene);
#if KLONDERS_DEVTOOLS
    // Developer scenes come last, so having them in a build shifts no other scene's index.
    DevScenes::RegisterAll(index + 4);
#endif
    return true;
}

// An empty scene still needs a builder to be registered and loaded by name; the clean scene and
// the container share this one.
void BuildEmpty(engine::Scene) {}

}  // namespace Scenes
