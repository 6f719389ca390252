#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"

namespace engine {

namespace detail {

// Bits of Component::callbacks_.
inline constexpr std::uint8_t kCallUpdate = 1;
inline constexpr std::uint8_t kCallLateUpdate = 2;
inline constexpr std::uint8_t kCallFixedUpdate = 4;
inline constexpr std::uint8_t kCallPhysics = 8;  // any of the OnCollision*2D / OnTrigger*2D messages
inline constexpr std::uint8_t kCallCollisionStay = 16;
inline constexpr std::uint8_t kCallTriggerStay = 32;

// Which per-frame calls T overrides. An override the engine cannot see (private, overloaded)
// counts as present.
template <typename T>
constexpr std::uint8_t CallbackMask() {
    std::uint8_t m = 0;
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kCallUpdate;
    } else {
        m |= kCallUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kCallLateUpdate;
    } else {
        m |= kCallLateUpdate;
    }
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            m |= kCallFixedUpdate;
    } else {
        m |= kCallFixedUpdate;
    }
    using CollisionMessage = void (Component::*)(Collision2D&);
    using TriggerMessage = void (Component::*)(Collider2D*);
    if constexpr (requires {
                      &T::OnCollisionEnter2D;
                      &T::OnCollisionStay2D;
                      &T::OnCollisionExit2D;
                      &T::OnTriggerEnter2D;
                      &T::OnTriggerStay2D;
                      &T::OnTriggerExit2D;
                  }) {
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter2D), CollisionMessage> ||
                      !std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionMessage> ||
                      !std::is_same_v<decltype(&T::OnCollisionExit2D), CollisionMessage> ||
                      !std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerMessage> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerMessage> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerMessage>)
            m |= kCallPhysics;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D), CollisionMessage>)
            m |= kCallCollisionStay;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerMessage>) m |= kCallTriggerStay;
    } else {
        m |= kCallPhysics | kCallCollisionStay | kCallTriggerStay;
    }
    return m;
}

// A class opts out of copying with `using NotCloneable = void;` (needed when a member claims to
// be copyable but is not, e.g. std::vector<std::unique_ptr<X>>).
template <typename T>
constexpr bool IsCloneable() {
    if constexpr (requires { typename T::NotCloneable; })
        return false;
    else
        return std::is_copy_constructible_v<T>;
}

template <typename T>
Component::CloneFn CloneFnFor() {
    if constexpr (IsCloneable<T>()) {
        return +[](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
    } else {
        return nullptr;
    }
}

// The exact-type test without the string compare that type_info's == falls back to: one program
// has one type_info per type, so equal addresses mean equal types (unequal ones are then checked
// the slow way by whoever needs certainty).
inline bool SameTypeInfo(const std::type_info& a, const std::type_info& b) {
    return &a == &b;
}

// dynamic_cast answers kept per class. All objects whose Component part has the same virtual
// table have the same layout, so the T part sits at the same byte offset from the Component part
// (or there is none): the class hierarchy is searched once per table and T, and later casts are a
// probe on the table's address. Keyed by the table, not the type_info, because an object whose
// destructor is running has a table of its own while its layout stays the whole object's (that
// matters with virtual bases). A fixed table: no heap, nothing to destroy at exit; a class that
// finds it full is cast the slow way. Main thread only, like the objects it reads.
class CastTable {
public:
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    // The kept offset for `vtable`, or null when it is not known yet.
    const std::ptrdiff_t* Find(const void* vtable) const {
        for (std::size_t i = Hash(vtable);; i = (i + 1) & (kSlots - 1)) {
            const Slot& s = slots_[i];
            if (s.vtable == vtable) return &s.offset;
            if (s.vtable == nullptr) return nullptr;
        }
    }
    void Add(const void* vtable, std::ptrdiff_t offset) {
        if (used_ >= kSlots * 3 / 4) return;
        std::size_t i = Hash(vtable);
        while (slots_[i].vtable != nullptr) i = (i + 1) & (kSlots - 1);
        slots_[i] = {vtable, offset};
        ++used_;
    }

private:
    static constexpr std::size_t kSlots = 64;
    struct Slot {
        const void* vtable;
        std::ptrdiff_t offset;
    };
    static std::size_t Hash(const void* p) {
        const auto v = reinterpret_cast<std::uintptr_t>(p);
        return ((v >> 3) ^ (v >> 9)) & (kSlots - 1);
    }
    Slot slots_[kSlots] = {};
    std::size_t used_ = 0;
};

// dynamic_cast<T*>(c) for a component, through T's CastTable.
template <typename T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return c;  // an upcast (Component, Object): nothing to search
    } else {
        static CastTable table;
        const void* vtable;
        std::memcpy(&vtable, static_cast<const void*>(c), sizeof vtable);
        if (const std::ptrdiff_t* offset = table.Find(vtable)) {
            if (*offset == CastTable::kNotA) return nullptr;
            return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + *offset);
        }
        T* t = dynamic_cast<T*>(c);
        table.Add(vtable, t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : CastTable::kNotA);
        return t;
    }
}

// Visits objects of the loaded scenes and the persistent scene, roots in order, depth first.
// Inactive objects (and their subtrees) are skipped unless includeInactive. Stop by returning false.
void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& visit);

}  // namespace detail

// True when the component's dynamic type is exactly T (not a subclass).
template <typename T>
bool IsExactly(const Component* c) {
    return c && typeid(*c) == typeid(T);
}

// A scene object: a name, a tag, a layer, an active flag, a Transform and components.
// Objects are owned by the engine; create them with GameObject::Create (or Instantiate) and end
// them with Destroy. Hold them in a Ref<GameObject> across frames.
class GameObject final : public Object {
public:
    // A new active object in the scene being built (inside a scene builder or template) or else
    // the active scene, at the origin.
    static GameObject* Create(std::string name = "New Game Object");
    // The same with a Transform subclass in place of the Transform (e.g. a UI RectTransform).
    template <typename TTransform>
    requires std::derived_from<TTransform, Transform>
    static GameObject* CreateWith(std::string name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return *tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return *tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating stops the routines of every component in the subtree.
    void SetActive(bool active);

    Scene scene() const;
    Transform* transform() const { return transform_; }

    // --- Components -------------------------------------------------------------------------
    // Adds a T built from args. Outside a scene build or Instantiate its Awake and OnEnable run
    // before this returns (Awake waits while the object is inactive); Start runs at the next Update
    // pass, so fields set right after AddComponent are seen in Start.
    // Adding a Transform subclass replaces the object's Transform, keeping hierarchy and pose.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    // First component that is a T (dynamic_cast: base classes match), or null.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const;
    // This object, then its children depth first; active objects only unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents; active objects only unless includeInactive.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Every component, the Transform first. Changes when components are added or removed: copy it
    // before calling out. (Its room comes from the object pools, freed with the object.)
    using ComponentList = detail::PooledVector<Component*>;
    const ComponentList& components() const { return components_; }
    // A new stamp, from one global counter, whenever a component is added or removed or the
    // Transform replaced: a cache built from the list is current while the stamp is unchanged.
    std::uint64_t componentsStamp() const { return componentsStamp_; }
    // The newest stamp of any object (destroying objects stamps them too): while it is unchanged,
    // no object's components changed.
    static std::uint64_t latestComponentsStamp();

    // Calls the named method (see MethodTable.h) on every component of this object that has one,
    // in component order. Inactive objects receive nothing. With no receiver and requireReceiver,
    // logs a warning naming the method and the object's classes.
    void SendMessage(std::string_view method, const MethodArg& arg = {}, bool requireReceiver = true);

    // --- Finding (loaded scenes and the persistent scene, active objects only) -------------
    // By name, or by path from a root ("Canvas/Panel/Button").
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static GameObject* FindGameObjectWithTag(std::string_view tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    explicit GameObject(std::string name);
    GameObject(const GameObject& other);  // identity and fields only; components are cloned by World
    Component* AttachComponent(Component* c, std::uint8_t callbacks, Component::CloneFn cloneFn);
    Transform* ReplaceTransform(Transform* t, Component::CloneFn cloneFn);
    static GameObject* CreateWithTransform(std::string name, Transform* t, Component::CloneFn cloneFn);
    void StampComponents();

    // A game uses a handful of tags over many objects: each is kept once, for the run.
    static const std::string* InternTag(std::string tag);
    static const std::string* Untagged();

    std::string name_;
    const std::string* tag_ = Untagged();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool inBatch_ = false;
    int sceneHandle_ = 0;
    Transform* transform_ = nullptr;
    ComponentList components_;
    std::uint64_t componentsStamp_ = 0;
};

inline bool Component::handlesPhysicsMessages() const {
    return (callbacks_ & detail::kCallPhysics) != 0;
}

inline std::uint8_t Component::stayMessagesHandled() const {
    return callbacks_ & (detail::kCallCollisionStay | detail::kCallTriggerStay);
}

// --- Template definitions ------------------------------------------------------------------

template <typename TTransform>
requires std::derived_from<TTransform, Transform> GameObject* GameObject::CreateWith(std::string name) {
    // Made with its own transform at once: a stand-in Transform would live on until the frame ends.
    return CreateWithTransform(std::move(name), new TTransform(), detail::CloneFnFor<TTransform>());
}

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T> needs T derived from engine::Component");
    T* c = new T(std::forward<Args>(args)...);
    if constexpr (std::is_base_of_v<Transform, T>) {
        return static_cast<T*>(ReplaceTransform(c, detail::CloneFnFor<T>()));
    } else {
        AttachComponent(c, detail::CallbackMask<T>(), detail::CloneFnFor<T>());
        return c;
    }
}

template <typename T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        for (Component* c : components_) {
            if constexpr (std::is_base_of_v<Component, T> && std::is_polymorphic_v<T>) {
                // The usual hit is the exact class: no cast search for it.
                if (detail::SameTypeInfo(typeid(*c), typeid(T))) return static_cast<T*>(c);
            }
            if (auto* t = detail::ComponentAs<T>(c)) return t;
        }
        return nullptr;
    }
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = detail::ComponentAs<T>(c)) out.push_back(t);
    return out;
}

namespace detail {
void CollectSubtree(const GameObject* root, bool includeInactive, std::vector<GameObject*>& out);
GameObject* ParentObject(const GameObject* go);
// Changes whenever what a search of the loaded objects finds could change: an object or component
// added or removed, a parent, a sibling order, an active state or a scene changed. Never reset.
std::uint64_t ObjectSearchVersion();
void StampObjectSearch();
}  // namespace detail

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = detail::ParentObject(go)) {
        if (!includeInactive && !go->activeInHierarchy_) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> out;
    for (const GameObject* go = this; go; go = detail::ParentObject(go)) {
        if (!includeInactive && !go->activeInHierarchy_) continue;
        for (Component* c : go->components_)
            if (auto* t = detail::ComponentAs<T>(c)) out.push_back(t);
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<GameObject*> objs;
    detail::CollectSubtree(this, includeInactive, objs);
    for (GameObject* go : objs)
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<GameObject*> objs;
    detail::CollectSubtree(this, includeInactive, objs);
    std::vector<T*> out;
    for (GameObject* go : objs)
        for (Component* c : go->components_)
            if (auto* t = detail::ComponentAs<T>(c)) out.push_back(t);
    return out;
}

// Component forwarding and Object templates (they need GameObject complete).
template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
bool Component::TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_ ? gameObject_->GetComponents<T>() : std::vector<T*>{};
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInChildren<T>(includeInactive) : std::vector<T*>{};
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>(includeInactive) : nullptr;
}
template <typename T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentsInParent<T>(includeInactive) : std::vector<T*>{};
}

template <typename T>
void Object::Destroy(const Ref<T>& ref, float delaySeconds) {
    Destroy(static_cast<Object*>(ref.get()), delaySeconds);
}
template <typename T>
void Object::DestroyImmediate(const Ref<T>& ref) {
    DestroyImmediate(static_cast<Object*>(ref.get()));
}

namespace detail {
// The component at the same place in the clone as `original` has in its object.
Component* MatchingComponent(const Component* original, GameObject* clone);
}  // namespace detail

template <typename T>
requires std::derived_from<T, Component> T* Object::Instantiate(const T* original) {
    if (!original)
        return static_cast<T*>(
            detail::MatchingComponent(nullptr, Instantiate(static_cast<const GameObject*>(nullptr))));
    return static_cast<T*>(detail::MatchingComponent(original, Instantiate(original->gameObject())));
}
template <typename T>
requires std::derived_from<T, Component> T* Object::Instantiate(const T* original, Transform* parent,
                                                                bool instantiateInWorldSpace) {
    if (!original)
        return static_cast<T*>(
            detail::MatchingComponent(nullptr, Instantiate(static_cast<const GameObject*>(nullptr))));
    return static_cast<T*>(detail::MatchingComponent(
        original, Instantiate(original->gameObject(), parent, instantiateInWorldSpace)));
}
template <typename T>
requires std::derived_from<T, Component> T* Object::Instantiate(const T* original, Vector3 position,
                                                                Quaternion rotation, Transform* parent) {
    if (!original)
        return static_cast<T*>(
            detail::MatchingComponent(nullptr, Instantiate(static_cast<const GameObject*>(nullptr))));
    return static_cast<T*>(
        detail::MatchingComponent(original, Instantiate(original->gameObject(), position, rotation, parent)));
}

template <typename T>
T* Object::FindObjectOfType(bool includeInactive) {
    // Games ask for the same singleton every frame: the answer is kept while nothing a search
    // reads has changed.
    struct Kept {
        std::uint64_t version = 0;
        T* found = nullptr;
    };
    static Kept kept[2];
    Kept& k = kept[includeInactive ? 1 : 0];
    const std::uint64_t version = detail::ObjectSearchVersion();
    if (k.version == version) return k.found;
    T* found = nullptr;
    detail::ForEachLoadedObject(includeInactive, [&](GameObject* go) {
        if constexpr (std::is_same_v<T, GameObject>) {
            found = go;
        } else {
            found = go->GetComponent<T>();
        }
        return found == nullptr;
    });
    k.version = version;
    k.found = found;
    return found;
}

template <typename T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    detail::ForEachLoadedObject(includeInactive, [&](GameObject* go) {
        if constexpr (std::is_same_v<T, GameObject>) {
            out.push_back(go);
        } else {
            for (Component* c : go->components())
                if (auto* t = detail::ComponentAs<T>(c)) out.push_back(t);
        }
        return true;
    });
    return out;
}

// Shows or hides the object a handle names; a handle to nothing (never set, or destroyed) is
// skipped, as scene fields often are.
inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace engine
