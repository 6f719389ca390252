#pragma once
// Engine-internal: the state behind GameObject, Component, Transform, scenes and destroys.
// Not for game code; use the public classes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

struct SceneData {
    int handle = 0;
    std::string name;
    int buildIndex = -1;
    bool persistent = false;  // the DontDestroyOnLoad scene: never unloaded, not listed
    std::vector<GameObject*> roots;
};

class World {
public:
    static World& Get();

    // --- Scenes -------------------------------------------------------------------------------
    std::vector<std::unique_ptr<SceneData>> scenes;  // load order; the persistent one included
    int nextSceneHandle = 1;
    int activeScene = 0;
    int persistentScene = 0;
    int buildTarget = 0;  // scene whose builder is running

    SceneData* FindScene(int handle);
    SceneData* NewScene(std::string name, int buildIndex, bool persistent);
    // Where GameObject::Create puts objects: the scene being built, else the active scene (an
    // "Untitled" scene is made when none is loaded).
    SceneData* TargetScene();
    SceneData* PersistentScene();
    // Destroys the scene's objects now (OnDisable, OnDestroy) and forgets the scene.
    void UnloadSceneNow(int handle);

    // --- Objects ------------------------------------------------------------------------------
    // With `t` (and its clone function) as its transform, or a plain Transform when null.
    GameObject* CreateObject(std::string name, Transform* t = nullptr, Component::CloneFn cloneFn = nullptr);
    void AttachComponent(GameObject* go, Component* c);
    void SetActive(GameObject* go, bool active);
    void SetEnabled(Component* c, bool enabled);
    void SetParent(Transform* t, Transform* parent, bool worldPositionStays);
    void MoveRootToScene(GameObject* root, SceneData* scene);
    Transform* ReplaceTransform(GameObject* go, Transform* t, Component::CloneFn cloneFn);
    GameObject* Clone(const GameObject* original, Transform* parent, bool keepWorld, const Vector3* pos,
                      const Quaternion* rot);
    GameObject* Place(GameObject* root, Transform* parent, bool keepWorld, const Vector3* pos,
                      const Quaternion* rot);

    // Awake of objects built in a batch (scene build, Instantiate) waits for the batch's end.
    int batchDepth = 0;
    std::vector<Component*> batch;
    void BeginBatch() { ++batchDepth; }
    void EndBatch();

    // --- Destroying -----------------------------------------------------------------------------
    void RequestDestroy(Object* obj, float delaySeconds);
    void DestroyNow(Object* obj);
    void DestroyAllNow();
    void RunDestroyPass();  // the frame's Destroy phase
    void FlushGraveyard();  // frees what was destroyed (end of frame)

    // Inside a pass of DestroyObjectsNow every object and component that dies in it is flagged
    // dying_ before the first OnDisable. A system may leave the frees of what dies to the pass's
    // end; each hook runs once the outermost pass's last OnDestroy has returned.
    bool InDestroyPass() const { return destroyPassDepth_ > 0; }
    void AddDestroyPassEndHook(void (*hook)()) { passEndHooks_.push_back(hook); }

    // --- Per-frame lists -------------------------------------------------------------------------
    enum List { kUpdate = 0, kLateUpdate = 1, kFixedUpdate = 2 };
    std::vector<Component*> lists[3];
    bool listDirty[3] = {false, false, false};
    std::vector<Ref<Component>> pendingStart;  // Refs: a queued component may die before its Start
    void RunStarts();
    void RunList(List which);

    void ResetForTests();

    static void LogException(const Component* c, const char* where, const char* what);

private:
    void AwakeAndEnable(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void UpdateRunnable(Component* c);
    void Register(Component* c);
    void Unregister(Component* c);
    void Compact(List which);
    void RefreshActive(GameObject* go, bool parentActive);
    void DetachFromParentOrScene(GameObject* go);
    void SetSceneRecursive(GameObject* go, int handle);
    void KillComponent(Component* c);
    void KillObjectOnly(GameObject* go);
    void DestroyComponentNow(Component* c);
    void DestroyObjectNow(GameObject* go);
    void DestroyObjectsNow(const std::vector<GameObject*>& roots);
    static void PrefetchObjectsAhead(const std::vector<GameObject*>& objects, std::size_t i);
    void DestroyCollected(const std::vector<GameObject*>& roots, const std::vector<GameObject*>& subtree,
                          const std::vector<Component*>& comps, const std::vector<std::uint32_t>& counts);

    struct DelayedDestroy {
        Ref<GameObject> object;
        Ref<Component> component;
        double at;
    };
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<GameObject*> deadObjects_;
    std::vector<Component*> deadComponents_;
    bool inDestroyAll_ = false;
    int destroyPassDepth_ = 0;
    std::vector<void (*)()> passEndHooks_;
    std::vector<const GameObject*> subtreeStack_;  // the pass's walk, one room for every root
    // The outermost pass's lists, kept with their room (a nested pass makes its own).
    std::vector<GameObject*> passObjects_;
    std::vector<Component*> passComponents_;
    std::vector<std::uint32_t> passCounts_;
};

}  // namespace engine
