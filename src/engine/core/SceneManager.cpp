/*
 * Records requests to load and unload scenes and carries them out later, in AdvanceOperations.
 * RegisterScene ties a name and build index to a builder; the load calls find that entry, and
 * OpAccess makes an operation that keeps copies of its name and index. LoadScene's operations wait
 * in a list that the next advance takes whole, while async ones stay queued until done. The loaded
 * scenes and the active handle live in World. Activate runs the builder and raises the load
 * events, and SetActive is the one place here that changes the active scene.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "engine/internal/World.h"
#include "engine/util/Log.h"

namespace engine {

// RegisterScene keeps both the name and the build index unique across the registry. The builder
// may be empty, which gives a scene with nothing built in it.
struct Registered {
    std::string name;
    int buildIndex;
    SceneManager::Builder builder;
};

namespace {

struct SceneManagerState {
    std::vector<Registered> registry;
    std::vector<AsyncOperationPtr> queue;      // async loads and unloads, in request order
    std::vector<AsyncOperationPtr> syncLoads;  // LoadScene
};

// Made on first use and never deleted, so it can be used during static construction and
// destruction.
SceneManagerState& S() {
    static auto* s = new SceneManagerState();
    return *s;
}

// The pointer leads into the registry vector: it holds until the next RegisterScene or
// ResetForTests. Operations therefore store the name and look it up again.
const Registered* FindRegistered(std::string_view name) {
    for (auto& r : S().registry)
        if (r.name == name) return &r;
    return nullptr;
}

const Registered* FindRegistered(int buildIndex) {
    for (auto& r : S().registry)
        if (r.buildIndex == buildIndex) return &r;
    return nullptr;
}

// The persistent scene is left out, here and in the lookups below, so that game code sees just the
// scenes it loaded or created.
int LoadedCount() {
    int n = 0;
    for (auto& s : World::Get().scenes)
        if (!s->persistent) ++n;
    return n;
}

// Does nothing when the scene is already active, so listeners hear of real changes only. The new
// handle is stored before the event, so GetActiveScene agrees with it inside a callback.
void SetActive(int handle) {
    World& w = World::Get();
    if (w.activeScene == handle) return;
    Scene prev(w.activeScene);
    w.activeScene = handle;
    SceneManager::activeSceneChanged.Invoke(prev, Scene(handle));
}

// After an unload: the first loaded scene becomes active when the active one went.
void FixActiveAfterUnload() {
    World& w = World::Get();
    if (w.FindScene(w.activeScene)) return;
    // Stays 0, the handle of a default Scene, when no scene but the persistent one is left.
    int next = 0;
    for (auto& s : w.scenes)
        if (!s->persistent) {
            next = s->handle;
            break;
        }
    SetActive(next);
}

}  // namespace

// Operation bookkeeping; AsyncOperation's fields are private to it and SceneManager.
struct OpAccess {
    // The fields are set before `completed` fires, so a callback sees the final state. A failed
    // operation also ends with progress 1 and done, so code that waits on it doesn't hang.
    static void Finish(AsyncOperation& op, bool failed) {
        op.progress_ = 1.0f;
        op.done_ = true;
        op.failed_ = failed;
        op.completed.Invoke(op);
    }
    static AsyncOperationPtr MakeLoad(const Registered* reg, std::string shownName, LoadSceneMode mode,
                                      bool sync);
    static AsyncOperationPtr MakeUnload(Scene scene, std::string shownName);
};

// Replaces each entry that shares the name or the index. With A at 0 and B at 1, registering A at
// 1 removes both and leaves one entry.
void SceneManager::RegisterScene(std::string name, int buildIndex, Builder builder) {
    auto& reg = S().registry;
    // Must run before the push below, which moves `name` away while this lambda still compares
    // with it.
    std::erase_if(reg, [&](const Registered& r) { return r.name == name || r.buildIndex == buildIndex; });
    reg.push_back({std::move(name), buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(std::string_view name) {
    return FindRegistered(name) != nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(S().registry.size());
}

// Sorts pointers, so the registry itself keeps its registration order.
std::vector<std::string> SceneManager::RegisteredSceneNames() {
    std::vector<const Registered*> byIndex;
    for (const auto& r : S().registry) byIndex.push_back(&r);
    std::sort(byIndex.begin(), byIndex.end(),
              [](const Registered* a, const Registered* b) { return a->buildIndex < b->buildIndex; });
    std::vector<std::string> names;
    for (const Registered* r : byIndex) names.push_back(r->name);
    return names;
}

// Without a registry entry the operation starts out failed, and AdvanceOperations finishes it
// later, which leaves the caller time to subscribe to `completed`. Unlike MakeUnload, this leaves
// the queueing to the caller, as sync and async loads go to different lists.
AsyncOperationPtr OpAccess::MakeLoad(const Registered* reg, std::string shownName, LoadSceneMode mode,
                                     bool sync) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->mode_ = static_cast<int>(mode);
    op->sync_ = sync;
    if (reg) {
        op->sceneName_ = reg->name;
        op->buildIndex_ = reg->buildIndex;
    } else {
        op->sceneName_ = std::move(shownName);
        op->failed_ = true;
    }
    return op;
}

// Only records the request: the current scenes stay until the next AdvanceOperations. An unknown
// name is logged and dropped, as there is no operation to report it through.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const Registered* reg = FindRegistered(name);
    if (!reg) {
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded: no scene of that name is registered");
        return;
    }
    S().syncLoads.push_back(OpAccess::MakeLoad(reg, std::string(name), mode, true));
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const Registered* reg = FindRegistered(buildIndex);
    if (!reg) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: no scene of that index is registered");
        return;
    }
    S().syncLoads.push_back(OpAccess::MakeLoad(reg, reg->name, mode, true));
}

// Returns an operation even for an unknown name. It is queued as failed, so the caller can await
// it without a null check.
AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const Registered* reg = FindRegistered(name);
    if (!reg)
        Log::Error("Scene '" + std::string(name) +
                   "' couldn't be loaded: no scene of that name is registered");
    auto op = OpAccess::MakeLoad(reg, std::string(name), mode, false);
    S().queue.push_back(op);
    return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const Registered* reg = FindRegistered(buildIndex);
    if (!reg)
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded: no scene of that index is registered");
    // The "#7" form shows up only when index 7 is unregistered; otherwise MakeLoad takes the
    // registered name.
    auto op = OpAccess::MakeLoad(reg, "#" + std::to_string(buildIndex), mode, false);
    S().queue.push_back(op);
    return op;
}

// Checks the scene at once, to report a bad request early, and AdvanceOperations checks again,
// since the scene may go in between. The operation is queued either way.
AsyncOperationPtr OpAccess::MakeUnload(Scene scene, std::string shownName) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->scene_ = scene;
    op->sceneName_ = std::move(shownName);
    SceneData* s = World::Get().FindScene(scene.handle());
    if (!s || s->persistent) {
        Log::Error("UnloadSceneAsync: scene '" + op->sceneName_ + "' is not a loaded scene");
        op->failed_ = true;
    }
    S().queue.push_back(op);
    return op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene scene) {
    return OpAccess::MakeUnload(scene, scene.name());
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) {
    return OpAccess::MakeUnload(GetSceneByName(name), std::string(name));
}
AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene s = GetSceneByBuildIndex(buildIndex);
    // With no such scene loaded there is no name to show, so the error names the index, as "#3".
    return OpAccess::MakeUnload(s, s.isValid() ? s.name() : "#" + std::to_string(buildIndex));
}

// Works at once, unlike a load. A name already in use by a loaded scene gives an invalid Scene.
Scene SceneManager::CreateScene(std::string name) {
    if (GetSceneByName(name).isValid()) {
        Log::Error("CreateScene: a scene named '" + name + "' is already loaded");
        return Scene();
    }
    World& w = World::Get();
    SceneData* s = w.NewScene(std::move(name), -1, false);
    // A created scene becomes active only when there is no active one to keep.
    if (!w.FindScene(w.activeScene)) SetActive(s->handle);
    return Scene(s->handle);
}

// When an additive load has brought in the same scene twice, the first in World's list is
// returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& s : World::Get().scenes)
        if (!s->persistent && s->name == name) return Scene(s->handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    // Created scenes carry -1, so a search for -1 would otherwise find one of them.
    if (buildIndex < 0) return Scene();
    for (auto& s : World::Get().scenes)
        if (!s->persistent && s->buildIndex == buildIndex) return Scene(s->handle);
    return Scene();
}

// Checks the stored handle, which can outlive its scene during an unload.
Scene SceneManager::GetActiveScene() {
    World& w = World::Get();
    return w.FindScene(w.activeScene) ? Scene(w.activeScene) : Scene();
}

// Also returns true when the scene is already active, though no event is raised then.
bool SceneManager::SetActiveScene(Scene scene) {
    SceneData* s = World::Get().FindScene(scene.handle());
    if (!s || s->persistent) {
        Log::Error("SetActiveScene: scene '" + scene.name() + "' is not a loaded scene");
        return false;
    }
    SetActive(s->handle);
    return true;
}

int SceneManager::sceneCount() {
    return LoadedCount();
}

// Counts without the persistent scene: with persistent, A and B in the list, index 1 gives B. A
// negative index matches nothing and ends in the error.
Scene SceneManager::GetSceneAt(int index) {
    int i = 0;
    for (auto& s : World::Get().scenes) {
        if (s->persistent) continue;
        if (i++ == index) return Scene(s->handle);
    }
    Log::Error("GetSceneAt: index " + std::to_string(index) + " is out of range");
    return Scene();
}

Scene SceneManager::GetPersistentScene() {
    return Scene(World::Get().persistentScene);
}

// The persistent scene is accepted as a target here, unlike in SetActiveScene. A child has to be
// detached from its parent first.
void SceneManager::MoveGameObjectToScene(GameObject* go, Scene scene) {
    World& w = World::Get();
    SceneData* s = w.FindScene(scene.handle());
    if (!go || !s) {
        Log::Error("MoveGameObjectToScene: no object or no such scene");
        return;
    }
    if (go->transform()->parent()) {
        Log::Error("MoveGameObjectToScene: only root objects can be moved ('" + go->name() + "')");
        return;
    }
    w.MoveRootToScene(go, s);
}

// Builds a registered scene and makes it loaded; returns its handle.
static int Activate(const Registered& reg, LoadSceneMode mode) {
    World& w = World::Get();
    if (mode == LoadSceneMode::Single) {
        // The handles are gathered first, because unloading and the callbacks may change w.scenes,
        // which would break a loop over it.
        std::vector<int> handles;
        for (auto& s : w.scenes)
            if (!s->persistent) handles.push_back(s->handle);
        for (int h : handles) {
            w.UnloadSceneNow(h);
            SceneManager::sceneUnloaded.Invoke(Scene(h));
        }
    }
    SceneData* s = w.NewScene(reg.name, reg.buildIndex, false);
    const int handle = s->handle;
    // Put back after the build, so a target set by an enclosing caller survives.
    const int savedTarget = w.buildTarget;
    w.buildTarget = handle;
    w.BeginBatch();
    try {
        if (reg.builder) reg.builder(Scene(handle));
    } catch (const std::exception& e) {
        // The error stops here so that the batch is still closed and the target restored. The
        // scene stays loaded with whatever was built before the throw, and its load is not marked
        // as failed.
        Log::Error("Scene '" + reg.name + "' builder failed: " + e.what());
    }
    w.EndBatch();
    w.buildTarget = savedTarget;
    // An additive load takes over only when no active scene is left. This comes before
    // sceneLoaded, so its listeners already see the right active scene.
    if (mode == LoadSceneMode::Single || !w.FindScene(w.activeScene)) SetActive(handle);
    SceneManager::sceneLoaded.Invoke(Scene(handle), mode);
    return handle;
}

// Runs one pass over the requests. If X and Y are requested async together, the first pass brings
// X to 0.9 and activates it at once if allowed; Y follows in the next pass.
void SceneManager::AdvanceOperations() {
    auto& st = S();
    // Immediate loads first, in call order.
    if (!st.syncLoads.empty()) {
        // Swapped out before the loop: a LoadScene from a builder or callback goes to the emptied
        // list and waits for the next call.
        std::vector<AsyncOperationPtr> loads;
        loads.swap(st.syncLoads);
        for (auto& op : loads) {
            const Registered* reg = FindRegistered(op->sceneName_);
            if (!reg) continue;
            op->scene_ = Scene(Activate(*reg, static_cast<LoadSceneMode>(op->mode_)));
            OpAccess::Finish(*op, false);
        }
    }
    if (st.queue.empty()) return;
    std::vector<AsyncOperationPtr> queue = st.queue;  // requests made from callbacks wait a frame
    // Failed requests and unloads complete now, wherever they stand in the queue.
    for (auto& op : queue) {
        if (op->done_) continue;
        if (op->failed_) {
            OpAccess::Finish(*op, true);
        } else if (op->kind_ == AsyncOperation::Kind::Unload) {
            World& w = World::Get();
            SceneData* s = w.FindScene(op->scene_.handle());
            if (!s || s->persistent) {
                Log::Error("UnloadSceneAsync: scene '" + op->sceneName_ + "' is no longer loaded");
                OpAccess::Finish(*op, true);
            } else if (LoadedCount() <= 1) {
                // Counted afresh for each unload: with A and B loaded and both queued for
                // unloading, A goes and B is refused.
                Log::Error("UnloadSceneAsync: unloading the last loaded scene '" + op->sceneName_ +
                           "' is not supported");
                OpAccess::Finish(*op, true);
            } else {
                // Copied because the unload may free the SceneData that s points to.
                int h = s->handle;
                w.UnloadSceneNow(h);
                // Before the event, so that listeners don't find the unloaded scene still active.
                FixActiveAfterUnload();
                sceneUnloaded.Invoke(Scene(h));
                OpAccess::Finish(*op, false);
            }
        }
    }
    // One load per pass reaches 0.9 (loaded, waiting to activate).
    for (auto& op : queue) {
        if (op->done_ || op->kind_ != AsyncOperation::Kind::Load) continue;
        // A load held at 0.9 is passed over, so those behind it still get ready, one per pass.
        if (op->progress_ < 0.9f) {
            op->progress_ = 0.9f;
            break;
        }
    }
    // Activations strictly in request order.
    for (auto& op : queue) {
        if (op->done_) continue;
        // Stops instead of skipping, so a load with allowSceneActivation off holds back all the
        // later ones, even those at 0.9.
        if (op->progress_ < 0.9f || !op->allowSceneActivation) break;
        const Registered* reg = FindRegistered(op->sceneName_);
        if (!reg) {
            Log::Error("Scene '" + op->sceneName_ + "' was unregistered while loading");
            OpAccess::Finish(*op, true);
            // Goes on to the next load: a failed one doesn't block the order.
            continue;
        }
        op->scene_ = Scene(Activate(*reg, static_cast<LoadSceneMode>(op->mode_)));
        OpAccess::Finish(*op, false);
    }
    // Works on the real queue, not the copy, so requests added by callbacks during this pass are
    // kept.
    std::erase_if(st.queue, [](const AsyncOperationPtr& op) { return op->done_; });
}

// Pending operations are dropped without Finish, so their `completed` doesn't fire. Scenes already
// in World are not touched.
void SceneManager::ResetForTests() {
    auto& st = S();
    st.registry.clear();
    st.queue.clear();
    st.syncLoads.clear();
    sceneLoaded.Clear();
    sceneUnloaded.Clear();
    activeSceneChanged.Clear();
}

}  // namespace engine
