/*
 * Undoes the pause and the slowed time before looking for the scene loader, so when there is none,
 * the error is logged and the current scene stays but runs at normal speed.
 */
#include "stage/StageResetter.h"

#include "core/settings/GlobalConstants.h"
#include "engine/core/Time.h"
#include "engine/util/Log.h"
#include "flow/SceneLoaderMain.h"
#include "stage/PauseButton.h"

void StageResetter::Reload() {
    LeaveStage(GlobalConstants::SCENE_NAME_OVERWORLD);
}

void StageResetter::LeaveStage(const std::string& sceneName) {
    PauseButton::isPaused = false;
    engine::Time::SetTimeScale(1.0f);
    if (!SceneLoaderMain::instance) {
        engine::Log::Error("Stage: no scene loader to load \"" + sceneName + "\"");
        return;
    }
    SceneLoaderMain::instance->LoadSceneAsync(sceneName, engine::LoadSceneMode::Single, true);
}
