/*
 * Changes scenes in a coroutine behind a loading overlay. Each request checks its scene names,
 * optionally empties and unloads what is there, loads the new scenes with activation held, then
 * releases them together and runs the callbacks. Requests can overlap, since every co_await lets
 * another routine run; they share OnLoadingDone and unloading_, so state read before a wait has to
 * be looked up again after it.
 */
#include "flow/SceneLoaderMain.h"

#include <memory>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticState.h"
#include "engine/util/Log.h"
#include "ui/overlays/LoadingScreen.h"

engine::FirstInstance<SceneLoaderMain> SceneLoaderMain::instance;
std::vector<SceneLoaderMain::Callback> SceneLoaderMain::OnLoadingDone;

namespace {
const bool kResetRegistered =
    engine::StaticState::Register("SceneLoaderMain", [] { SceneLoaderMain::OnLoadingDone.clear(); });
}  // namespace

void SceneLoaderMain::Awake() {
    instance.Keep(this);
}

void SceneLoaderMain::LoadSceneAsync(const std::vector<std::string>& sceneNames, engine::LoadSceneMode mode,
                                     bool unload) {
    // The routine takes the names by value, because it goes on after this call returns and the
    // caller's vector may be gone by then.
    StartRoutine(IELoadSceneAsync(sceneNames, mode, unload));
}

void SceneLoaderMain::LoadSceneAsync(const std::string& sceneName, engine::LoadSceneMode mode, bool unload) {
    LoadSceneAsync(std::vector<std::string>{sceneName}, mode, unload);
}

void SceneLoaderMain::LoadScene(const std::string& sceneName, engine::LoadSceneMode mode) {
    engine::SceneManager::LoadScene(sceneName, mode);
}

engine::AsyncOperationPtr SceneLoaderMain::PendingUnload(engine::Scene scene) const {
    // Finished operations are skipped, as their entry may linger until the waiting request erases
    // it.
    for (const auto& [unloading, op] : unloading_)
        if (unloading == scene && !op->isDone()) return op;
    return nullptr;
}

void SceneLoaderMain::FireLoadingDone() {
    if (OnLoadingDone.empty()) return;
    std::vector<Callback> callbacks;
    // Runs from a swapped-out list because a callback may push to OnLoadingDone, which could
    // reallocate the vector being walked.
    callbacks.swap(OnLoadingDone);
    for (auto& callback : callbacks)
        if (callback) callback();
}

void SceneLoaderMain::FailRequest(const std::string& sceneName, const char* why) {
    engine::Log::Error("SceneLoaderMain: cannot load scene \"" + sceneName + "\": " + why +
                       "; the request is dropped");
    LoadingScreen::Close();
    OnLoadingDone.clear();
}

engine::Routine SceneLoaderMain::IELoadSceneAsync(std::vector<std::string> sceneNames,
                                                  engine::LoadSceneMode mode, bool unload) {
    using engine::SceneManager;
    LoadingScreen::Show(1.0f);

    // Checked before anything unloads, so a bad request leaves the player where they were rather
    // than behind an overlay that never closes.
    if (unload && !SceneManager::IsRegistered(containerSceneName)) {
        FailRequest(containerSceneName, "the container scene is not registered");
        co_return;
    }
    for (const auto& name : sceneNames) {
        if (!SceneManager::IsRegistered(name)) {
            FailRequest(name, "no such scene is registered");
            co_return;
        }
    }

    if (unload) {
        // The container has to be loaded before the others go, so that one scene remains
        // throughout. It is reused when an earlier request left it loaded.
        engine::Scene container = SceneManager::GetSceneByName(containerSceneName);
        if (!container.isValid()) {
            auto op = SceneManager::LoadSceneAsync(containerSceneName, engine::LoadSceneMode::Additive);
            while (!op->isDone()) co_await engine::NextFrame();
            container = SceneManager::GetSceneByName(containerSceneName);
            SceneManager::SetActiveScene(container);
        }

        // Held as Refs because the loop waits a frame after each Destroy, and a later root may be
        // gone by its turn; the null test then skips it.
        std::vector<engine::Ref<engine::GameObject>> roots;
        for (engine::GameObject* root : container.GetRootGameObjects()) roots.emplace_back(root);
        for (auto& root : roots) {
            if (!root) continue;
            Destroy(root.get());
            co_await engine::NextFrame();
        }

        // Names are collected first, since unloading while walking by index would shift the scenes
        // still to be visited.
        std::vector<std::string> others;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) {
            engine::Scene scene = SceneManager::GetSceneAt(i);
            if (scene.isValid() && scene != container) others.push_back(scene.name());
        }
        for (const auto& name : others) {
            engine::Scene scene = SceneManager::GetSceneByName(name);
            // Looked up again by name: another request may have finished unloading it during an
            // earlier wait.
            if (!scene.isValid() || scene == container) continue;
            // A request running beside this one may already be taking it down: wait for that.
            engine::AsyncOperationPtr op = PendingUnload(scene);
            if (!op) {
                op = SceneManager::UnloadSceneAsync(scene);
                // Recorded before the first wait, so a request running alongside finds it through
                // PendingUnload and does not unload the scene twice.
                unloading_.emplace_back(scene, op);
            }
            while (!op->isDone()) co_await engine::NextFrame();
            // Erased by operation and not by position, because other requests may have changed the
            // list during the wait.
            std::erase_if(unloading_, [&](const auto& entry) { return entry.second == op; });
        }
    }

    co_await engine::NextFrame();

    std::vector<engine::AsyncOperationPtr> operations;
    for (const auto& name : sceneNames) {
        auto op = SceneManager::LoadSceneAsync(name, mode);
        // Holds the scene back once loaded, so that none appears before all are ready. The wait
        // below takes progress 0.9 as ready; its isDone test ends the wait for a load that
        // finishes without getting there.
        op->allowSceneActivation = false;
        operations.push_back(op);
        while (op->progress() < 0.9f && !op->isDone()) co_await engine::NextFrame();
        if (op->failed()) {
            // A held load blocks every later one: let the earlier ones through before giving up.
            for (auto& held : operations) held->allowSceneActivation = true;
            FailRequest(name, "the engine could not load it");
            co_return;
        }
        engine::Log::Info("scene " + name + " loaded!");
    }

    for (auto& op : operations) op->allowSceneActivation = true;

    for (std::size_t i = 0; i < operations.size(); ++i) {
        while (!operations[i]->isDone()) co_await engine::NextFrame();
        // Done as soon as the first scene is in, without waiting for the rest. An empty list never
        // enters this loop, so sceneNames[0] is not read.
        if (i == 0) SceneManager::SetActiveScene(SceneManager::GetSceneByName(sceneNames[0]));
    }

    // The overlay closes before the callbacks run, so a callback that starts a new request can
    // show it again without having it closed here.
    LoadingScreen::Close();
    FireLoadingDone();
}
