#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

// Scenes are registered by name and build index with a builder that creates their objects.
//
// Loading (LoadScene or LoadSceneAsync) never happens inline: it is done at the scene-operation
// pass at the end of the frame (see Engine.h), so the new scene's objects are Awake and enabled
// before the next frame and Start in its Update. A Single load first unloads every loaded scene
// (OnDisable and OnDestroy for their objects); the persistent scene stays. Building a scene calls
// its builder with the new scene as the target of GameObject::Create; every object built gets
// Awake and OnEnable after the builder returns, then `sceneLoaded` is raised (before any Start).
class SceneManager {
public:
    using Builder = std::function<void(Scene)>;

    // A later registration of the same name or index replaces the earlier one.
    static void RegisterScene(std::string name, int buildIndex, Builder builder);
    static bool IsRegistered(std::string_view name);
    static int sceneCountInBuildSettings();
    // Every registered name, by build index.
    static std::vector<std::string> RegisteredSceneNames();

    // Done at the end of this frame (or the next frame when called from the scene-operation pass),
    // ahead of queued async loads. Unknown scenes log an error and nothing happens.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(std::string_view name,
                                            LoadSceneMode mode = LoadSceneMode::Single);
    static AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads at the next scene-operation pass (not held up by held loads). Unloading a scene that
    // is not loaded, the persistent scene or the last loaded scene fails (logged, failed()).
    static AsyncOperationPtr UnloadSceneAsync(Scene scene);
    static AsyncOperationPtr UnloadSceneAsync(std::string_view name);
    static AsyncOperationPtr UnloadSceneAsync(int buildIndex);

    // An empty scene, loaded now (additively) and listed among the loaded scenes.
    static Scene CreateScene(std::string name);

    // Loaded scenes only (invalid Scene when none matches). The first match in load order.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetActiveScene();
    // False (logged) for a scene that is not loaded.
    static bool SetActiveScene(Scene scene);
    // The loaded-scene list, in load order; the persistent scene is not in it.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    // The scene that holds DontDestroyOnLoad objects (valid once something was made persistent).
    static Scene GetPersistentScene();
    // Moves a root object to a loaded scene.
    static void MoveGameObjectToScene(GameObject* go, Scene scene);

    static inline Event<Scene, LoadSceneMode> sceneLoaded;
    static inline Event<Scene> sceneUnloaded;
    static inline Event<Scene, Scene> activeSceneChanged;  // (previous, new)

    // --- Engine side ------------------------------------------------------------------------
    // The scene-operation pass (called by Engine::Tick).
    static void AdvanceOperations();
    static void ResetForTests();
};

}  // namespace engine
