/*
 * Builds, copies and frees scene objects, and searches them by name, tag or component position.
 * Creation, activation and attaching go on to World, while the code here prepares the object's own
 * fields first. Each lookup by name or tag runs through ForEachLoadedObject, which lists a scene
 * with CollectSubtree before visiting it. Two growing counters, joined with the Transform's
 * hierarchy version, tell kept searches when to run again. The counters and the tag set are shared
 * by all objects without a lock, as the engine runs on one thread.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Transform.h"
#include "engine/internal/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace detail {

// Appends to out, parents before children, using its own stack instead of recursion, so deep
// hierarchies cost no call depth. A null root, or an inactive one when inactive objects are
// excluded, adds nothing.
void CollectSubtree(const GameObject* root, bool includeInactive, std::vector<GameObject*>& out) {
    if (!root || (!includeInactive && !root->activeInHierarchy())) return;
    std::vector<const GameObject*> stack{root};
    while (!stack.empty()) {
        const GameObject* g = stack.back();
        stack.pop_back();
        out.push_back(const_cast<GameObject*>(g));
        const auto& kids = g->transform()->children();
        // Pushed last to first so that the first child is popped next. For a root with children A
        // and B, where A has child C, the order is root, A, C, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const GameObject* k = (*it)->gameObject();
            if (includeInactive || k->activeInHierarchy()) stack.push_back(k);
        }
    }
}

GameObject* ParentObject(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// The persistent scene comes after all the others, so a first-match search prefers an object in an
// ordinary scene. One false from visit ends the whole walk, not just the current scene.
void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& visit) {
    World& w = World::Get();
    std::vector<GameObject*> objs;
    auto scan = [&](const SceneData& s) {
        // The scene is listed in full before the first visit: objects added to it by visit are
        // missed, and those listed must stay allocated until their turn.
        objs.clear();
        for (GameObject* root : s.roots) CollectSubtree(root, includeInactive, objs);
        for (GameObject* g : objs)
            if (!visit(g)) return false;
        return true;
    };
    for (auto& s : w.scenes)
        if (!s->persistent && !scan(*s)) return;
    for (auto& s : w.scenes)
        if (s->persistent && !scan(*s)) return;
}

Component* MatchingComponent(const Component* original, GameObject* clone) {
    if (!original || !clone) return nullptr;
    // Same position among the components of the same-typed entries: robust when an uncopyable
    // component was left out of the clone.
    const auto& src = original->gameObject()->components();
    int nth = 0;
    for (Component* c : src) {
        if (c == original) break;
        if (typeid(*c) == typeid(*original)) ++nth;
    }
    // The type test comes first, so nth drops only on a component of the same type. If the
    // original is the third of its type, nth starts at 2 and the clone's third match is returned;
    // with fewer matches the result is null.
    for (Component* c : clone->components())
        if (typeid(*c) == typeid(*original) && nth-- == 0) return c;
    return nullptr;
}

}  // namespace detail

GameObject* GameObject::Create(std::string name) {
    return World::Get().CreateObject(std::move(name));
}

namespace {
std::uint64_t g_componentsStamp = 0;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    StampComponents();
}

// The increment comes before the read, so no two stamps are equal and a stamped object never holds
// 0.
void GameObject::StampComponents() {
    componentsStamp_ = ++g_componentsStamp;
}

std::uint64_t GameObject::latestComponentsStamp() {
    return g_componentsStamp;
}

namespace {
std::uint64_t g_searchStamp = 1;  // never 0: a kept search starts at 0
}  // namespace

std::uint64_t detail::ObjectSearchVersion() {
    // Sums of counters that only grow: the sum changes when any of them does.
    return g_componentsStamp + Transform::hierarchyVersion() + g_searchStamp;
}

// Makes kept searches run again after a change that neither the component stamps nor the hierarchy
// version records.
void detail::StampObjectSearch() {
    ++g_searchStamp;
}

namespace {
// Never destroyed, and a set's strings never move: objects in statics keep theirs to the end.
std::unordered_set<std::string>& Tags() {
    static auto* tags = new std::unordered_set<std::string>();
    return *tags;
}
}  // namespace

// The set is searched once, on the first call; later objects get their default tag from the kept
// pointer.
const std::string* GameObject::Untagged() {
    static const std::string* untagged = &*Tags().insert("Untagged").first;
    return untagged;
}

// Inserting a tag already present returns the existing string, so objects with equal tags share
// one address.
const std::string* GameObject::InternTag(std::string tag) {
    return &*Tags().insert(std::move(tag)).first;
}

void GameObject::SetTag(std::string tag) {
    tag_ = InternTag(std::move(tag));
}

// The members not listed take their defaults: no transform, scene handle 0 and active in the
// hierarchy, even when the copied activeSelf_ is false. World has to fill them in.
GameObject::GameObject(const GameObject& other)
    : Object(other),
      name_(other.name_),
      tag_(other.tag_),
      layer_(other.layer_),
      activeSelf_(other.activeSelf_) {
    components_.reserve(other.components_.size());
    StampComponents();
}

// The Transform is in components_ too, so it is freed here and must not be deleted again through
// transform_.
GameObject::~GameObject() {
    for (Component* c : components_) delete c;
}

void GameObject::SetActive(bool active) {
    World::Get().SetActive(this, active);
}

// Stamps the transform so that caches keyed on layers (physics filtering) see the change.
void GameObject::SetLayer(int layer) {
    // Setting the same layer again leaves the stamp alone, which keeps those caches valid.
    if (layer_ == layer) return;
    layer_ = layer;
    if (transform_) transform_->Stamp();
}

Scene GameObject::scene() const {
    return Scene(sceneHandle_);
}

// Both fields are set before World takes the component, because its Awake and OnEnable may run
// inside that call.
Component* GameObject::AttachComponent(Component* c, std::uint8_t callbacks, Component::CloneFn cloneFn) {
    c->callbacks_ = callbacks;
    c->cloneFn_ = cloneFn;
    World::Get().AttachComponent(this, c);
    return c;
}

Transform* GameObject::ReplaceTransform(Transform* t, Component::CloneFn cloneFn) {
    return World::Get().ReplaceTransform(this, t, cloneFn);
}

GameObject* GameObject::CreateWithTransform(std::string name, Transform* t, Component::CloneFn cloneFn) {
    return World::Get().CreateObject(std::move(name), t, cloneFn);
}

void GameObject::SendMessage(std::string_view method, const MethodArg& arg, bool requireReceiver) {
    if (!activeInHierarchy_ || !alive()) return;
    // A called method may add or destroy components, so the loop walks a copy of Refs: a destroyed
    // component reads null and is skipped, and one added meanwhile does not get this message.
    std::vector<Ref<Component>> comps(components_.begin(), components_.end());
    bool received = false;
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        if (const MethodEntry* e = c->Methods().Find(method)) {
            received = true;
            e->Call(*c, arg);
        }
    }
    // Once a method has run, this object may be gone; received is then true and no member is read
    // after the loop.
    if (!received && requireReceiver) {
        std::string classes;
        for (Component* c : components_) {
            if (!classes.empty()) classes += ", ";
            classes += c->ClassName();
        }
        Log::Warning("SendMessage '" + std::string(method) + "' has no receiver on '" + name_ + "' (" +
                     classes + ")");
    }
}

GameObject* GameObject::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    if (name.find('/') != std::string_view::npos) {
        // A leading slash only marks the name as a path from a root: "/Canvas" matches root
        // objects alone, while "Canvas" matches at any depth. "/Canvas/Panel" splits into "Canvas"
        // and "Panel".
        if (name.front() == '/') name.remove_prefix(1);
        auto slash = name.find('/');
        std::string_view first = name.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
        GameObject* found = nullptr;
        detail::ForEachLoadedObject(false, [&](GameObject* g) {
            if (g->transform()->parent() || g->name() != first) return true;
            if (rest.empty()) {
                found = g;
                return false;
            }
            Transform* t = g->transform()->Find(rest);
            // The walk checks only the root's active state here, so the object at the end of the
            // path is tested separately. If it is missing or inactive, the search goes on to the
            // next root of the same name.
            if (t && t->gameObject()->activeInHierarchy()) {
                found = t->gameObject();
                return false;
            }
            return true;
        });
        return found;
    }
    GameObject* found = nullptr;
    detail::ForEachLoadedObject(false, [&](GameObject* g) {
        if (g->name() != name) return true;
        found = g;
        return false;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::ForEachLoadedObject(false, [&](GameObject* g) {
        // Compares the text, not the address, since the argument is not an interned string.
        if (g->tag() != tag) return true;
        found = g;
        return false;
    });
    return found;
}

// Results keep the walk's order, persistent objects last; with no match the vector is empty.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    detail::ForEachLoadedObject(false, [&](GameObject* g) {
        if (g->tag() == tag) out.push_back(g);
        return true;
    });
    return out;
}

}  // namespace engine
