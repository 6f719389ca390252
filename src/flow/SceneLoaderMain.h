#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"

// Every scene change goes through here: the loading overlay goes up, the current scenes are
// emptied (through the container scene, which stays loaded while the rest unload), the requested
// scenes load one by one with activation held, then activate together, the first one listed
// becomes the active scene, the overlay closes and the completion callbacks run once.
// A persistent manager: the first one created is kept across scenes, later copies destroy
// themselves.
//
// There is no queue: a request made while another runs starts its own routine at once, and both
// share the overlay and OnLoadingDone; a scene the first is unloading is not unloaded again.
class SceneLoaderMain : public engine::Component {
public:
    using Callback = std::function<void()>;

    static engine::FirstInstance<SceneLoaderMain> instance;

    // Completion callbacks of the request in progress: run once when a request ends, then
    // cleared. Add yours before you make the request. A request that fails drops them unrun.
    static std::vector<Callback> OnLoadingDone;

    // The empty scene that stays loaded while every other scene unloads.
    std::string containerSceneName = "Loader Container";

    void Awake() override;

    // Starts one request and returns at once. A request naming a scene that is not registered
    // (or, with unload, a container that is not) is refused before anything unloads: an error
    // line names the scene, the overlay closes, and OnLoadingDone is dropped unrun.
    void LoadSceneAsync(const std::vector<std::string>& sceneNames, engine::LoadSceneMode mode, bool unload);
    void LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode, bool unload);
    // Straight through the engine: no overlay, no emptying, no callbacks.
    void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode);

    // The request's routine, run on this object.
    engine::Routine IELoadSceneAsync(std::vector<std::string> sceneNames, engine::LoadSceneMode mode,
                                     bool unload);

    // Runs and clears OnLoadingDone. Callbacks added while they run belong to the next request.
    static void FireLoadingDone();

private:
    // The failed request's end: the error line, the overlay closed, its callbacks dropped.
    static void FailRequest(const std::string& sceneName, const char* why);
    // The unload this loader asked for that is still taking `scene` down; null for none.
    engine::AsyncOperationPtr PendingUnload(engine::Scene scene) const;

    std::vector<std::pair<engine::Scene, engine::AsyncOperationPtr>> unloading_;
};
