/*
 * Owns scenes, game objects and components and drives their lifecycle. Objects enter through
 * CreateObject or Clone; AwakeAndEnable wakes a component and queues its Start, RunStarts makes it
 * runnable, and RunList then calls its per-frame callbacks. Destruction goes in steps:
 * RequestDestroy queues, RunDestroyPass runs the callbacks and empties the Refs, FlushGraveyard
 * frees the memory. Callbacks can re-enter these methods, so flags are set before the calls and
 * lists are swapped out, copied or walked by index. While a batch is open, Awake waits for the
 * outermost EndBatch.
 */
#include "engine/internal/World.h"

#include <algorithm>
#include <array>
#include <exception>
#include <unordered_map>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/internal/DelayedCalls.h"
#include "engine/internal/RoutineScheduler.h"
#include "engine/util/Log.h"

namespace engine {

namespace detail {

// Life blocks made ahead for a subtree being cloned, keyed by the originals' blocks. Having them
// all before the first copy lets a link to an object copied later be mapped too.
struct CloneContext {
    std::unordered_map<LifeBlock*, LifeBlock*> map;  // original -> clone
};
// Set by World::Clone around its copy loop and null otherwise.
CloneContext* g_cloneContext = nullptr;

// A block outside the cloned subtree maps to itself, so links that leave the subtree keep their
// target. Call it only while g_cloneContext is set, since the pointer is not checked here.
LifeBlock* RemapForClone(LifeBlock* original) {
    auto it = g_cloneContext->map.find(original);
    return it == g_cloneContext->map.end() ? original : it->second;
}

// Gives null outside a clone, and also when the original had no life block when the clone began.
LifeBlock* TakeCloneBlock(LifeBlock* original) {
    if (!g_cloneContext || !original) return nullptr;
    auto it = g_cloneContext->map.find(original);
    return it == g_cloneContext->map.end() ? nullptr : it->second;
}

}  // namespace detail

World& World::Get() {
    static World* world = new World();  // never destroyed: static Refs may outlive main
    return *world;
}

void World::LogException(const Component* c, const char* where, const char* what) {
    std::string who = c ? c->ClassName() : std::string("?");
    std::string obj = c && c->gameObject() ? c->gameObject()->name() : std::string("?");
    Log::Error("Exception in " + who + "." + where + " on '" + obj + "': " + what);
}

// Runs a lifecycle call; an exception is logged and the frame goes on.
template <typename F>
static void SafeCall(Component* c, const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        World::LogException(c, where, e.what());
    } catch (...) {
        // Whatever is thrown ends here, so the steps after a callback still run:
        // DestroyComponentNow, for one, goes on to KillComponent when OnDestroy throws.
        World::LogException(c, where, "unknown exception");
    }
}

// ---------------------------------------------------------------------------------------------
// Scenes

SceneData* World::FindScene(int handle) {
    // Handle 0 means no scene; ResetForTests sets activeScene, persistentScene and buildTarget to
    // it.
    if (handle == 0) return nullptr;
    for (auto& s : scenes)
        if (s->handle == handle) return s.get();
    return nullptr;
}

SceneData* World::NewScene(std::string name, int buildIndex, bool persistent) {
    auto s = std::make_unique<SceneData>();
    s->handle = nextSceneHandle++;
    s->name = std::move(name);
    s->buildIndex = buildIndex;
    s->persistent = persistent;
    // The scene lives on the heap behind its unique_ptr, so this pointer stays good when the
    // scenes vector grows or shifts, until the scene itself is erased.
    SceneData* raw = s.get();
    scenes.push_back(std::move(s));
    detail::StampObjectSearch();
    return raw;
}

// Picks the scene for new objects and never returns null: the build target first, then the active
// scene, then the first one that isn't persistent, and last a new "Untitled" scene. The last two
// choices also become the active scene.
SceneData* World::TargetScene() {
    if (SceneData* s = FindScene(buildTarget)) return s;
    if (SceneData* s = FindScene(activeScene)) return s;
    for (auto& s : scenes)
        if (!s->persistent) {
            activeScene = s->handle;
            return s.get();
        }
    SceneData* s = NewScene("Untitled", -1, false);
    activeScene = s->handle;
    return s;
}

SceneData* World::PersistentScene() {
    // Made on first use, and made again if the stored handle no longer finds a scene.
    if (SceneData* s = FindScene(persistentScene)) return s;
    SceneData* s = NewScene("DontDestroyOnLoad", -1, true);
    persistentScene = s->handle;
    return s;
}

void World::UnloadSceneNow(int handle) {
    SceneData* s = FindScene(handle);
    if (!s) return;
    // Destroying may create objects (OnDestroy spawning things); keep going until it is empty.
    for (int guard = 0; guard < 64 && !s->roots.empty(); ++guard) {
        // A copy, because DestroyObjectsNow removes entries from s->roots as it works.
        std::vector<GameObject*> roots = s->roots;
        DestroyObjectsNow(roots);
        // The callbacks may have unloaded this very scene, so the pointer is looked up again
        // before it is used.
        s = FindScene(handle);
        if (!s) return;
    }
    if (!s->roots.empty()) Log::Error("Scene '" + s->name + "' kept creating objects while unloading");
    for (GameObject* go : s->roots) KillObjectOnly(go);
    std::erase_if(scenes, [handle](const std::unique_ptr<SceneData>& p) { return p->handle == handle; });
    detail::StampObjectSearch();
    // activeScene may keep the old handle: handles count upward, so FindScene fails on it and
    // TargetScene chooses another scene.
    if (buildTarget == handle) buildTarget = 0;
}

// ---------------------------------------------------------------------------------------------
// Objects

GameObject* World::CreateObject(std::string name, Transform* t, Component::CloneFn cloneFn) {
    // A new object starts as a root of the target scene; SetParent can move it afterwards. The
    // Transform, given or made here, goes first in components_, and ReplaceTransform relies on
    // finding it at index 0.
    SceneData* scene = TargetScene();
    GameObject* go = new GameObject(std::move(name));
    go->sceneHandle_ = scene->handle;
    scene->roots.push_back(go);
    if (!t) {
        t = new Transform();
        cloneFn = detail::CloneFnFor<Transform>();
    }
    t->gameObject_ = go;
    t->isTransform_ = true;
    // Marked as awoken from the start because Transforms get no lifecycle callbacks;
    // AwakeAndEnable returns at once for them.
    t->awoken_ = true;
    t->cloneFn_ = cloneFn;
    go->transform_ = t;
    go->components_.reserve(4);
    go->components_.push_back(t);
    return go;
}

void World::AttachComponent(GameObject* go, Component* c) {
    c->gameObject_ = go;
    go->components_.push_back(c);
    go->StampComponents();
    // A component added to a dying object inherits the flag and never awakes; on a destroyed one
    // it is killed at once. Either way it stays in components_, so it is freed with the object.
    if (go->dying_ || go->destroyed_) {
        c->dying_ = go->dying_;
        if (go->destroyed_) KillComponent(c);
        return;
    }
    // Inside a batch the wake-up is left to EndBatch. Outside it happens now if the object is
    // active, else RefreshActive does it when the object is activated.
    if (batchDepth > 0) {
        c->awakePending_ = true;
        batch.push_back(c);
    } else if (go->activeInHierarchy_) {
        AwakeAndEnable(c);
    }
}

void World::EndBatch() {
    if (batchDepth <= 0) return;
    // Batches nest: going from depth 2 to 1 returns here, and only the step to 0 wakes the
    // components.
    if (--batchDepth > 0) return;
    std::vector<Component*> list;
    // Swapped out first because an Awake may open a batch of its own and fill the member list
    // again.
    list.swap(batch);
    // A component destroyed meanwhile is still allocated (the graveyard frees at the end of the
    // frame) but flagged; its awakePending_ was cleared when it died.
    for (Component* c : list) {
        if (!c->awakePending_) continue;
        c->awakePending_ = false;
        if (c->gameObject_ && c->gameObject_->activeInHierarchy_) AwakeAndEnable(c);
    }
}

// Bit i of callbacks_ puts the component in lists[i]: a mask of 5 (binary 101) enters lists 0 and
// 2. An index of 0 or more means it is already in that list, so a repeated call adds nothing.
void World::Register(Component* c) {
    for (int i = 0; i < 3; ++i) {
        if (!(c->callbacks_ & (1u << i)) || c->listIndex_[i] >= 0) continue;
        c->listIndex_[i] = static_cast<std::int32_t>(lists[i].size());
        lists[i].push_back(c);
    }
}

void World::Unregister(Component* c) {
    for (int i = 0; i < 3; ++i) {
        if (c->listIndex_[i] < 0) continue;
        // Leaves a hole rather than erasing: RunList may be walking this list, and a shift would
        // make it skip a component. Compact closes the holes before the next run.
        lists[i][static_cast<std::size_t>(c->listIndex_[i])] = nullptr;
        c->listIndex_[i] = -1;
        listDirty[i] = true;
    }
}

// Closes the holes but keeps the order, and rewrites the stored indexes Unregister depends on: [A,
// null, B] becomes [A, B], with B's index going from 2 to 1.
void World::Compact(List which) {
    auto& v = lists[which];
    std::size_t out = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        Component* c = v[i];
        if (!c) continue;
        c->listIndex_[which] = static_cast<std::int32_t>(out);
        v[out++] = c;
    }
    v.resize(out);
    listDirty[which] = false;
}

// Folds all the conditions for per-frame calls into one flag, so RunList tests a single field.
// Recompute it when one of them turns true; Disable and KillComponent clear it directly.
void World::UpdateRunnable(Component* c) {
    c->runnable_ = c->started_ && c->enabled_ && c->enabledCalled_ && !c->destroyed_ && c->gameObject_ &&
                   c->gameObject_->activeInHierarchy_;
}

void World::AwakeAndEnable(Component* c) {
    if (c->awoken_ || c->destroyed_ || c->dying_) return;
    // Set before the callback, so a call that comes back here from Awake does nothing.
    c->awoken_ = true;
    if (c->isTransform_) return;
    Register(c);
    SafeCall(c, "Awake", [c] { c->Awake(); });
    // Awake may have destroyed its own component or object.
    if (c->destroyed_ || c->dying_) return;
    // Awake may also have switched the component or object off, or already gone through Enable by
    // toggling itself; enabledCalled_ prevents a second OnEnable.
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->enabledCalled_) Enable(c);
}

void World::Enable(Component* c) {
    if (c->isTransform_ || c->enabledCalled_) return;
    c->enabledCalled_ = true;
    // Start is queued once: not again while it waits in pendingStart, nor after it has run,
    // however often the component is switched off and on.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart.emplace_back(c);
    }
    UpdateRunnable(c);
    SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::Disable(Component* c) {
    // OnDisable only follows an earlier Enable. The flag is cleared before the callback, so a
    // nested Disable does not call it twice.
    if (!c->enabledCalled_) return;
    c->enabledCalled_ = false;
    c->runnable_ = false;
    SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::SetEnabled(Component* c, bool enabled) {
    if (c->isTransform_ || c->enabled_ == enabled) return;
    // The flag is stored even when nothing can be called yet; on an inactive object, RefreshActive
    // reads it at activation.
    c->enabled_ = enabled;
    if (c->destroyed_ || c->dying_ || !c->gameObject_) return;
    if (enabled) {
        if (!c->gameObject_->activeInHierarchy_) return;
        if (!c->awoken_) {
            // A component still waiting in a batch is left alone; EndBatch wakes it and sees the
            // new enabled_ value.
            if (!c->awakePending_) AwakeAndEnable(c);
        } else {
            Enable(c);
        }
    } else {
        Disable(c);
    }
}

// Recomputes activeInHierarchy below `go`, then runs the matching callbacks in hierarchy order.
void World::RefreshActive(GameObject* go, bool parentActive) {
    // All flags below `go` are settled before the first callback runs, so callbacks see a
    // consistent hierarchy.
    std::vector<GameObject*> changed;
    std::vector<std::pair<GameObject*, bool>> stack{{go, parentActive}};
    while (!stack.empty()) {
        auto [g, pa] = stack.back();
        stack.pop_back();
        bool now = pa && g->activeSelf_;
        if (now == g->activeInHierarchy_) continue;  // its subtree keeps its state too
        g->activeInHierarchy_ = now;
        changed.push_back(g);
        const auto& kids = g->transform_->children_;
        // Pushed in reverse so that the first child is popped first.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back({(*it)->gameObject_, now});
    }
    if (changed.empty()) return;
    detail::StampObjectSearch();
    // The first entry speaks for all: a descendant changes only because its parent did, and in the
    // same direction.
    bool activating = changed.front()->activeInHierarchy_;
    // Callbacks may destroy objects and components further down the list; a Ref then gives null
    // where a raw pointer would still look usable.
    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g || g->dying_) continue;
        std::vector<Ref<Component>> comps(g->components_.begin(), g->components_.end());
        if (activating) {
            for (auto& rc : comps) {
                Component* c = rc.get();
                // An earlier callback may have turned the object off again, so the state is read
                // afresh for each component.
                if (!c || !g->activeInHierarchy_) continue;
                if (!c->awoken_) {
                    if (!c->awakePending_) AwakeAndEnable(c);
                } else if (c->enabled_) {
                    Enable(c);
                }
            }
        } else {
            for (auto& rc : comps) {
                Component* c = rc.get();
                if (!c) continue;
                // Routines stop even on a component that is disabled, for which Disable would do
                // nothing.
                if (c->routineCount_ > 0) RoutineScheduler::Get().StopAllOf(c);
                if (!g->activeInHierarchy_) Disable(c);
            }
        }
    }
}

void World::SetActive(GameObject* go, bool active) {
    if (go->activeSelf_ == active || go->dying_ || go->destroyed_) return;
    go->activeSelf_ = active;
    Transform* p = go->transform_->parent_;
    // A root counts as having an active parent. Under an inactive parent only activeSelf_ changes:
    // false && true stays false, so RefreshActive finds nothing to do.
    RefreshActive(go, p ? p->gameObject_->activeInHierarchy_ : true);
}

// Leaves the object in neither a child list nor a root list; the caller must put it into one right
// after, as SetParent and MoveRootToScene do.
void World::DetachFromParentOrScene(GameObject* go) {
    Transform* t = go->transform_;
    if (t->parent_) {
        t->parent_->RemoveChild(t);
        t->parent_ = nullptr;
    } else if (SceneData* s = FindScene(go->sceneHandle_)) {
        auto it = std::find(s->roots.begin(), s->roots.end(), go);
        if (it != s->roots.end()) s->roots.erase(it);
    }
}

void World::SetSceneRecursive(GameObject* go, int handle) {
    go->sceneHandle_ = handle;
    for (Transform* c : go->transform_->children_) SetSceneRecursive(c->gameObject_, handle);
}

void World::MoveRootToScene(GameObject* root, SceneData* scene) {
    // Only roots move by themselves, because children share the scene of their parent.
    if (!scene || root->transform_->parent_) return;
    if (root->sceneHandle_ == scene->handle) return;
    DetachFromParentOrScene(root);
    scene->roots.push_back(root);
    SetSceneRecursive(root, scene->handle);
    detail::StampObjectSearch();
}

// Puts `t` in the place of the object's current Transform, taking over pose, parent, children and
// watchers. Every link to the old one kept in the hierarchy has to be redirected here before it is
// killed.
Transform* World::ReplaceTransform(GameObject* go, Transform* t, Component::CloneFn cloneFn) {
    Transform* old = go->transform_;
    t->gameObject_ = go;
    t->isTransform_ = true;
    t->awoken_ = true;
    t->cloneFn_ = cloneFn;
    t->watchers_ = old->watchers_;  // the watchers follow the object
    old->watchers_ = 0;
    old->LeaveLog();
    t->AdoptPose(*old);
    t->parent_ = old->parent_;
    if (t->parent_)
        for (auto& c : t->parent_->children_)
            if (c == old) c = t;
    t->children_ = std::move(old->children_);
    old->children_.clear();
    old->parent_ = nullptr;
    for (Transform* c : t->children_) c->parent_ = t;
    go->transform_ = t;
    go->components_[0] = t;
    go->StampComponents();
    Transform::StampHierarchy();  // caches of the object's Transform read it again
    Transform::StampUiStructure();
    KillComponent(old);
    // The object no longer holds the old Transform, so the graveyard list has to free it.
    deadComponents_.push_back(old);
    return t;
}

void World::SetParent(Transform* t, Transform* parent, bool worldPositionStays) {
    GameObject* go = t->gameObject_;
    if (parent == t->parent_) return;
    // Allowing this would close a loop in the hierarchy, and walks such as SetSceneRecursive would
    // never end.
    if (parent && parent->IsChildOf(t)) {
        Log::Error("Cannot parent '" + go->name() + "' under itself or one of its children ('" +
                   parent->gameObject_->name() + "')");
        return;
    }
    if (parent && (parent->gameObject_->dying_ || parent->gameObject_->destroyed_)) {
        Log::Warning("Cannot parent '" + go->name() + "' under a destroyed object");
        return;
    }
    Vector3 wp{}, ws{};
    Quaternion wr{};
    // The world pose must be read while the old parent is still linked, since it depends on that
    // parent.
    if (worldPositionStays) {
        wp = t->position();
        wr = t->rotation();
        ws = t->lossyScale();
    }
    Transform* old = t->parent_;
    // A child that becomes a root stays in the scene it was in; TargetScene is used only if that
    // scene is gone.
    int oldScene = go->sceneHandle_;
    DetachFromParentOrScene(go);
    t->parent_ = parent;
    if (parent) {
        parent->children_.push_back(t);
        if (parent->gameObject_->sceneHandle_ != go->sceneHandle_)
            SetSceneRecursive(go, parent->gameObject_->sceneHandle_);
    } else {
        SceneData* s = FindScene(oldScene);
        if (!s) s = TargetScene();
        s->roots.push_back(go);
        SetSceneRecursive(go, s->handle);
    }
    if (worldPositionStays) {
        if (parent) {
            Vector3 ps = parent->lossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local scale of 3. A parent
            // scale of 0 has no inverse, so the world value is kept.
            auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
            t->localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
            // World rotation is the parent's rotation times the local one, so the parent's inverse
            // on the left gives the local part; normalizing removes rounding drift.
            t->localRotation_ = (Quaternion::Inverse(parent->rotation()) * wr).normalized();
            t->localPosition_ = parent->InverseTransformPoint(wp);
        } else {
            t->localScale_ = ws;
            t->localRotation_ = wr;
            t->localPosition_ = wp;
        }
    }
    t->MarkChanged();
    t->MarkUi(Transform::kUiStructure);
    if (parent) parent->MarkUi(Transform::kUiStructure);
    Transform::StampHierarchy();
    // The hooks run once links, scene and pose are all set, so they see the finished move.
    t->OnParentChanged();
    if (old) old->OnTransformChildrenChanged();
    if (parent) parent->OnTransformChildrenChanged();
    // Comes last because it may run OnEnable or OnDisable: moving from an active to an inactive
    // parent switches the whole subtree off.
    RefreshActive(go, parent ? parent->gameObject_->activeInHierarchy_ : true);
}

// ---------------------------------------------------------------------------------------------
// Instantiate

GameObject* World::Place(GameObject* root, Transform* parent, bool keepWorld, const Vector3* pos,
                         const Quaternion* rot) {
    Transform* t = root->transform_;
    // Parent first, because SetParent may rewrite the pose; a given position or rotation is
    // applied afterwards and wins.
    if (parent) SetParent(t, parent, keepWorld);
    if (pos) t->SetPosition(*pos);
    if (rot) t->SetRotation(*rot);
    return root;
}

// Copies a subtree in stages: life blocks for the clones, the copies with their links, active
// flags, placement, and only then the Awakes. The inner links are complete and the pose is set by
// the time the first callback runs.
GameObject* World::Clone(const GameObject* original, Transform* parent, bool keepWorld, const Vector3* pos,
                         const Quaternion* rot) {
    std::vector<GameObject*> originals;
    // The code below relies on the order of this list: the original comes first, and each parent
    // comes before its children.
    detail::CollectSubtree(original, true, originals);

    detail::CloneContext ctx;
    ctx.map.reserve(originals.size() * 4);
    for (GameObject* o : originals) {
        auto add = [&](const Object* obj) {
            if (!obj->life_) return;  // nothing points at it
            detail::LifeBlock* b = detail::NewLifeBlock();
            detail::Retain(b);  // the context's hold, dropped below
            ctx.map.emplace(Object::LifeBlockOf(obj), b);
        };
        add(o);
        for (Component* c : o->components_) add(c);
    }

    // Keeps the clones from waking until the matching EndBatch, even though SetParent refreshes
    // the active state before that.
    BeginBatch();
    std::vector<GameObject*> clones;
    clones.reserve(originals.size());
    std::unordered_map<const GameObject*, GameObject*> byOriginal;
    detail::g_cloneContext = &ctx;
    // Starting in the parent's scene spares the later SetParent a walk to change the scene of
    // every clone.
    SceneData* scene = parent ? FindScene(parent->gameObject_->sceneHandle_) : TargetScene();
    if (!scene) scene = TargetScene();
    for (GameObject* o : originals) {
        auto* g = new GameObject(*o);
        if (o == original) g->name_ += "(Clone)";
        g->sceneHandle_ = scene->handle;
        byOriginal.emplace(o, g);
        clones.push_back(g);
        // The Transform first, then the others in order.
        for (Component* c : o->components_) {
            Component* copy = nullptr;
            try {
                copy = c->Clone();
            } catch (const std::exception& e) {
                LogException(c, "Clone", e.what());
            }
            // A component that can't be copied is left out of the clone, but an object can't be
            // without a Transform, so that one falls back to a plain Transform copy.
            if (!copy) {
                if (c->isTransform_)
                    copy = new Transform(*static_cast<Transform*>(c));
                else {
                    Log::Error("Instantiate: " + c->ClassName() + " on '" + o->name() +
                               "' cannot be copied; the clone lacks it");
                    continue;
                }
            }
            copy->gameObject_ = g;
            copy->callbacks_ = c->callbacks_;
            copy->cloneFn_ = c->cloneFn_;
            copy->enabled_ = c->enabled_;
            copy->isTransform_ = c->isTransform_;
            if (c->isTransform_) {
                copy->awoken_ = true;
                g->transform_ = static_cast<Transform*>(copy);
                g->components_.push_back(copy);
            } else {
                g->components_.push_back(copy);
                g->StampComponents();
                // Queued even if the object is inactive; EndBatch checks the state and skips it,
                // and a later activation wakes it.
                copy->awakePending_ = true;
                batch.push_back(copy);
            }
        }
        // Hierarchy: under the clone of the original's parent, or a root of the target scene.
        Transform* op = o->transform_->parent_;
        if (o != original && op) {
            // The parent was cloned in an earlier round, so the lookup finds it.
            GameObject* pc = byOriginal.at(op->gameObject_);
            g->transform_->parent_ = pc->transform_;
            pc->transform_->children_.push_back(g->transform_);
            pc->transform_->MarkUi(Transform::kUiStructure);
        } else {
            // The top clone is a scene root for now, even when a parent was given; Place moves it
            // through SetParent, which takes it off this list again.
            scene->roots.push_back(g);
        }
    }
    // Cleared before Place and EndBatch, so objects made by hooks or callbacks don't take part in
    // this clone.
    detail::g_cloneContext = nullptr;
    for (auto& [orig, b] : ctx.map) detail::Release(b);

    GameObject* root = clones.front();
    // Active state below the root follows the originals' flags.
    for (GameObject* g : clones) {
        Transform* p = g->transform_->parent_;
        // Parents come first in clones, so the parent's value is already final when a child reads
        // it. An inactive top object makes everything below inactive.
        g->activeInHierarchy_ = g->activeSelf_ && (p ? p->gameObject_->activeInHierarchy_ : true);
    }
    Place(root, parent, keepWorld, pos, rot);
    EndBatch();
    return root;
}

// ---------------------------------------------------------------------------------------------
// Destroying

void World::RequestDestroy(Object* obj, float delaySeconds) {
    // Only queues the object; the callbacks come in RunDestroyPass. Something already dying or
    // destroyed is ignored, so repeated requests do no harm.
    if (!obj || obj->destroyed_ || obj->dying_) return;
    auto* c = dynamic_cast<Component*>(obj);
    if (c && c->isTransform_) {
        Log::Error("Can't destroy the Transform of '" + c->gameObject()->name() +
                   "'; destroy the GameObject instead");
        return;
    }
    auto* go = dynamic_cast<GameObject*>(obj);
    if (delaySeconds > 0.0f) {
        // A delay of 2 asked for at time 10 falls due at 12. The Refs go empty if the target dies
        // sooner, and destroyRequested_ stays unset, so an immediate request still works
        // meanwhile.
        delayed_.push_back({Ref<GameObject>(go), Ref<Component>(c), Time::timeAsDouble() + delaySeconds});
        return;
    }
    // Keeps an object from being queued twice; RunStarts also reads this flag to skip Start on
    // things about to go.
    if (obj->destroyRequested_) return;
    obj->destroyRequested_ = true;
    if (go)
        pendingObjects_.emplace_back(go);
    else if (c)
        pendingComponents_.emplace_back(c);
}

void World::RunDestroyPass() {
    if (!delayed_.empty()) {
        double now = Time::timeAsDouble();
        std::vector<DelayedDestroy> due;
        // Due entries are moved out before any is acted on, and entries whose target has already
        // died are dropped.
        std::erase_if(delayed_, [&](DelayedDestroy& d) {
            if (!d.object && !d.component) return true;
            if (d.at > now + 1e-9) return false;
            due.push_back(std::move(d));
            return true;
        });
        for (auto& d : due) {
            if (GameObject* go = d.object.get())
                RequestDestroy(go, 0);
            else if (Component* c = d.component.get())
                RequestDestroy(c, 0);
        }
    }
    // OnDestroy may destroy more; those go in this pass too.
    for (int guard = 0; guard < 100 && (!pendingObjects_.empty() || !pendingComponents_.empty()); ++guard) {
        std::vector<Ref<Component>> comps;
        // Swapped out so that callbacks can queue more while this list is walked; the next round
        // takes those. Anything left after 100 rounds stays queued for the next pass.
        comps.swap(pendingComponents_);
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyNow(c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(pendingObjects_);
        for (auto& r : objs)
            if (GameObject* go = r.get()) DestroyNow(go);
    }
}

void World::DestroyNow(Object* obj) {
    if (!obj || obj->destroyed_ || obj->dying_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponentNow(c);
}

// Ends a component without calling OnDisable or OnDestroy, which callers run beforehand where they
// are due. Routines, delayed calls and list entries go first; the memory stays until
// FlushGraveyard, because loops further up the stack may still hold the pointer.
void World::KillComponent(Component* c) {
    if (c->routineCount_ > 0) RoutineScheduler::Get().StopAllOf(c);
    if (c->invokeCount_ > 0) DelayedCalls::Get().CancelAll(c);
    Unregister(c);
    c->runnable_ = false;
    // EndBatch may still have this pointer in its list and skips it by this flag.
    c->awakePending_ = false;
    c->destroyed_ = true;
    c->dying_ = false;
    c->ReleaseLife();
}

void World::KillObjectOnly(GameObject* go) {
    go->destroyed_ = true;
    go->dying_ = false;
    go->ReleaseLife();
}

void World::DestroyComponentNow(Component* c) {
    if (c->isTransform_) {
        Log::Error("Can't destroy the Transform of '" + c->gameObject()->name() + "'");
        return;
    }
    // Set first, so that SetEnabled and RequestDestroy calls made by the callbacks leave this
    // component alone.
    c->dying_ = true;
    Disable(c);
    // A component that never awoke, say on an object that was never active, gets no OnDestroy.
    if (c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    KillComponent(c);
    if (GameObject* go = c->gameObject_) {
        auto it = std::find(go->components_.begin(), go->components_.end(), c);
        // Taken off the object's list because deadComponents_ frees it from here on; left in both,
        // it would be deleted twice.
        if (it != go->components_.end()) go->components_.erase(it);
        go->StampComponents();
    }
    deadComponents_.push_back(c);
}

void World::DestroyObjectNow(GameObject* go) {
    DestroyObjectsNow({go});
}

namespace {

// The pass's walks are bound by memory at scene sizes: ask for what the walk reaches a few
// steps on.
constexpr std::size_t kAhead = 6;

// An object spans two or three lines and a walk's fields seldom sit on its first: each walk asks
// for the lines of the fields it reads (`lines` gives their addresses).
template <class T, class Lines>
void PrefetchAhead(const std::vector<T*>& v, std::size_t i, Lines lines) {
    // The last few steps have nothing that far ahead to ask for.
    if (i + kAhead >= v.size()) return;
    for (const void* line : lines(v[i + kAhead])) __builtin_prefetch(line, 1);
}

}  // namespace

// A walk over objects and their components: the object far ahead, its component list nearer,
// the components themselves just ahead, each step's line there by the time the next asks.
void World::PrefetchObjectsAhead(const std::vector<GameObject*>& objects, std::size_t i) {
    // With kAhead at 6, step 0 asks for object 12, for the component list of object 6 and for the
    // components of object 3. Each step reads what an earlier one has asked for.
    const std::size_t n = objects.size();
    if (i + 2 * kAhead < n) __builtin_prefetch(&objects[i + 2 * kAhead]->components_);
    if (i + kAhead < n) __builtin_prefetch(objects[i + kAhead]->components_.data());
    if (i + kAhead / 2 < n)
        for (Component* c : objects[i + kAhead / 2]->components_) __builtin_prefetch(&c->dying_, 1);
}

// Several subtrees as one: every OnDisable, then every OnDestroy, then the Refs empty.
void World::DestroyObjectsNow(const std::vector<GameObject*>& roots) {
    // Only the outermost pass borrows the member buffers. A callback may start a nested pass while
    // they are in use, and that one works with its own local vectors.
    const bool outermost = destroyPassDepth_ == 0;
    std::vector<GameObject*> subtree;
    std::vector<Component*> comps;
    std::vector<std::uint32_t> counts;
    if (outermost) {
        subtree.swap(passObjects_);
        comps.swap(passComponents_);
        counts.swap(passCounts_);
    }
    // Depth first from each root in turn, as CollectSubtree walks, with one stack for them all.
    // The dying flags go on as the walk meets each object, and its components are listed then:
    // one that a callback adds later is born dying and never awakes, so the callback walks
    // below have nothing to call on it.
    for (std::size_t ri = 0; ri < roots.size(); ++ri) {
        PrefetchObjectsAhead(roots, ri);
        GameObject* r = roots[ri];
        // A root listed twice, or lying under an earlier root, was already collected by the walk.
        if (r->dying_ || r->destroyed_) continue;
        subtreeStack_.push_back(r);
        while (!subtreeStack_.empty()) {
            auto* g = const_cast<GameObject*>(subtreeStack_.back());
            subtreeStack_.pop_back();
            if (!g->dying_ && !g->destroyed_) {
                g->dying_ = true;
                subtree.push_back(g);
                // Tells the kill walk where each object's components end in comps: counts of 3 and
                // 2 mean entries 0 to 2 belong to the first object and 3 to 4 to the second.
                counts.push_back(static_cast<std::uint32_t>(g->components_.size()));
                for (Component* c : g->components_) {
                    c->dying_ = true;
                    comps.push_back(c);
                }
            }
            const auto& kids = g->transform_->children_;
            for (auto it = kids.rbegin(); it != kids.rend(); ++it)
                subtreeStack_.push_back((*it)->gameObject_);
        }
    }
    if (!subtree.empty()) {
        ++destroyPassDepth_;
        DestroyCollected(roots, subtree, comps, counts);
        // The hooks wait until the outermost pass is done, so they never run between the steps of
        // an unfinished one.
        if (--destroyPassDepth_ == 0)
            for (auto hook : passEndHooks_) hook();
    }
    if (outermost) {
        // Cleared but with their capacity kept, then handed back, so the next pass need not
        // allocate again.
        subtree.clear();
        comps.clear();
        counts.clear();
        passObjects_.swap(subtree);
        passComponents_.swap(comps);
        passCounts_.swap(counts);
    }
}

void World::DestroyCollected(const std::vector<GameObject*>& roots, const std::vector<GameObject*>& subtree,
                             const std::vector<Component*>& comps, const std::vector<std::uint32_t>& counts) {
    // A component's virtual table pointer and its lifecycle flags.
    auto componentLines = [](const Component* c) { return std::array<const void*, 2>{c, &c->routineCount_}; };
    for (std::size_t i = 0; i < comps.size(); ++i) {
        PrefetchAhead(comps, i, componentLines);
        Component* c = comps[i];
        // Routines stop before OnDisable, on disabled components as well, as in RefreshActive.
        if (c->routineCount_ > 0) RoutineScheduler::Get().StopAllOf(c);
        Disable(c);
    }
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        PrefetchAhead(subtree, i,
                      [](const GameObject* g) { return std::array<const void*, 1>{&g->activeInHierarchy_}; });
        // Done after all the OnDisable calls, so those still find their objects active, while
        // every OnDestroy finds them inactive.
        subtree[i]->activeInHierarchy_ = false;
    }
    for (std::size_t i = 0; i < comps.size(); ++i) {
        PrefetchAhead(comps, i, componentLines);
        Component* c = comps[i];
        if (c->awoken_ && !c->isTransform_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // The kill walk also writes each life block, which lies elsewhere: the objects twice as far
    // ahead, the blocks of those already on their way.
    auto prefetchLife = [](const auto& v, std::size_t i, auto lines) {
        PrefetchAhead(v, i + kAhead, lines);
        if (i + kAhead < v.size()) __builtin_prefetch(v[i + kAhead]->life_, 1);
    };
    auto objectLines = [](const GameObject* g) { return std::array<const void*, 2>{g, &g->components_}; };
    // Object by object, its components first: no callback runs between, so the order is free.
    for (std::size_t i = 0, ci = 0; i < subtree.size(); ++i) {
        prefetchLife(subtree, i, objectLines);
        GameObject* g = subtree[i];
        // ci runs on through comps from one object to the next; the count taken at collection
        // marks where this object's share ends.
        for (const std::size_t end = ci + counts[i]; ci < end; ++ci) {
            prefetchLife(comps, ci, componentLines);
            KillComponent(comps[ci]);
        }
        // What callbacks added during the pass.
        for (std::size_t k = counts[i]; k < g->components_.size(); ++k) KillComponent(g->components_[k]);
        KillObjectOnly(g);
        g->StampComponents();
    }
    // Unhook from the hierarchy, each parent's and scene's list in one pass (a scene's worth of
    // roots would otherwise cost a search and a shift each). Children that callbacks added from
    // outside survive as roots.
    std::vector<Transform*> parents;
    std::vector<SceneData*> rootScenes;
    for (GameObject* r : roots) {
        // A root not destroyed here was already dying when this pass began, so it belongs to an
        // outer pass that will unhook it.
        if (!r->destroyed_) continue;
        if (Transform* p = r->transform_->parent_) {
            if (!p->gameObject_->destroyed_ && std::find(parents.begin(), parents.end(), p) == parents.end())
                parents.push_back(p);
            // Only the upward link is cut here; the parent's own list is cleaned once below,
            // however many of its children were roots.
            r->transform_->parent_ = nullptr;
        } else if (SceneData* sd = FindScene(r->sceneHandle_)) {
            if (std::find(rootScenes.begin(), rootScenes.end(), sd) == rootScenes.end())
                rootScenes.push_back(sd);
        }
    }
    for (Transform* p : parents) {
        std::erase_if(p->children_, [](const Transform* t) { return t->gameObject_->destroyed_; });
        p->MarkUi(Transform::kUiStructure);
    }
    for (SceneData* sd : rootScenes)
        std::erase_if(sd->roots, [](const GameObject* g) { return g->destroyed_; });
    std::vector<Transform*> kidsLeft;
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        PrefetchAhead(subtree, i,
                      [](const GameObject* g) { return std::array<const void*, 1>{&g->transform_}; });
        if (i + kAhead / 2 < subtree.size())
            __builtin_prefetch(&subtree[i + kAhead / 2]->transform_->parent_, 1);
        GameObject* g = subtree[i];
        auto& kids = g->transform_->children_;
        // Walked as a copy, since the object's own child list is emptied afterwards.
        kidsLeft.assign(kids.begin(), kids.end());
        for (Transform* k : kidsLeft) {
            GameObject* kg = k->gameObject_;
            // Destroyed children get unlinked in their own turn of this loop; only survivors need
            // a new place among the scene's roots.
            if (kg->destroyed_) continue;
            k->parent_ = nullptr;
            k->MarkChanged();
            Transform::StampHierarchy();
            if (SceneData* s = FindScene(kg->sceneHandle_)) s->roots.push_back(kg);
        }
        kids.clear();
        // Applies when a callback moved a dying object under a surviving parent, which still lists
        // it.
        if (Transform* p = g->transform_->parent_; p && !p->gameObject_->destroyed_)
            p->RemoveChild(g->transform_);
        g->transform_->parent_ = nullptr;
    }
    // The objects stay allocated until FlushGraveyard, so raw pointers held further up the stack
    // can still be read.
    deadObjects_.insert(deadObjects_.end(), subtree.begin(), subtree.end());
}

void World::DestroyAllNow() {
    // An OnDestroy that calls this again returns at once; the outer loop picks up whatever is
    // left.
    if (inDestroyAll_) return;
    inDestroyAll_ = true;
    // Goes round again because OnDestroy may create new roots, and gives up after 64 rounds so
    // that endless spawning can't hang it.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<GameObject*> roots;
        for (auto& s : scenes) roots.insert(roots.end(), s->roots.begin(), s->roots.end());
        if (roots.empty()) break;
        // All at once, as a scene unloads: one by one, each would search the scene's root list.
        DestroyObjectsNow(roots);
    }
    inDestroyAll_ = false;
}

void World::FlushGraveyard() {
    // Components removed on their own first; objects delete the components they still hold. The
    // lists keep their room for the next frame: a scene's worth of it would be freed and taken
    // again every unload.
    std::vector<Component*> comps;
    // Swapped out so that anything a destructor adds lands in the member list and not in the one
    // being walked.
    comps.swap(deadComponents_);
    for (Component* c : comps) delete c;
    comps.clear();
    if (deadComponents_.empty()) deadComponents_.swap(comps);
    std::vector<GameObject*> objs;
    objs.swap(deadObjects_);
    for (std::size_t i = 0; i < objs.size(); ++i) {
        PrefetchObjectsAhead(objs, i);
        delete objs[i];
    }
    objs.clear();
    // The emptied buffer goes back only if nothing new arrived; swapping otherwise would lose
    // those entries.
    if (deadObjects_.empty()) deadObjects_.swap(objs);
}

// ---------------------------------------------------------------------------------------------
// Per-frame passes

void World::RunStarts() {
    if (pendingStart.empty()) return;
    std::vector<Ref<Component>> refs;
    // Components enabled by a Start callback go into the fresh list and get theirs at the next
    // call.
    refs.swap(pendingStart);
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c) continue;
        // Cleared even when Start is skipped below: a component disabled before its Start can then
        // be queued again by the next Enable.
        c->startQueued_ = false;
        if (c->started_ || !c->enabledCalled_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_)
            continue;
        if (c->destroyRequested_ || c->gameObject_->destroyRequested_) continue;
        // Set before the call, so the component counts as started and gets its Updates even if
        // Start throws.
        c->started_ = true;
        UpdateRunnable(c);
        SafeCall(c, "Start", [c] { c->Start(); });
    }
}

void World::RunList(List which) {
    if (listDirty[which]) Compact(which);
    auto& v = lists[which];
    // Components registered during the run lie past n and wait for the next one. Indexing stays
    // valid if the vector grows meanwhile.
    const std::size_t n = v.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = v[i];
        // Null entries are components unregistered since the last Compact; runnable_ is read at
        // each turn, so one disabled by an earlier callback is skipped.
        if (!c || !c->runnable_) continue;
        try {
            switch (which) {
                case kUpdate:
                    c->Update();
                    break;
                case kLateUpdate:
                    c->LateUpdate();
                    break;
                case kFixedUpdate:
                    c->FixedUpdate();
                    break;
            }
        } catch (const std::exception& e) {
            LogException(c,
                         which == kUpdate       ? "Update"
                         : which == kLateUpdate ? "LateUpdate"
                                                : "FixedUpdate",
                         e.what());
        } catch (...) {
            LogException(c, "Update", "unknown exception");
        }
    }
}

void World::ResetForTests() {
    // Destroying comes first because it still needs the scenes and lists; what its callbacks left
    // in the queues is dropped below.
    DestroyAllNow();
    FlushGraveyard();
    scenes.clear();
    detail::StampObjectSearch();
    activeScene = persistentScene = buildTarget = 0;
    batchDepth = 0;
    batch.clear();
    for (auto& l : lists) l.clear();
    for (auto& d : listDirty) d = false;
    pendingStart.clear();
    pendingObjects_.clear();
    pendingComponents_.clear();
    delayed_.clear();
}

}  // namespace engine
