#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "engine/util/Math.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
struct Template;
template <typename T>
class Ref;

namespace detail {

// The shared record behind every Ref: it outlives its object and reads null once the object is
// destroyed. Single-threaded by design (the engine's main thread), so the count is a plain int.
struct LifeBlock {
    Object* object = nullptr;
    std::uint32_t refs = 0;
};

LifeBlock* NewLifeBlock();
void FreeLifeBlock(LifeBlock* block);
inline void Retain(LifeBlock* b) {
    ++b->refs;
}
inline void Release(LifeBlock* b) {
    if (--b->refs == 0) FreeLifeBlock(b);
}

// While an object tree is being cloned, new objects take pre-made life blocks and Refs that point
// into the original tree are re-pointed at the matching clone (see Object::Instantiate).
struct CloneContext;
extern CloneContext* g_cloneContext;
LifeBlock* RemapForClone(LifeBlock* original);

}  // namespace detail

// Base of everything the engine owns and hands out through Ref: GameObject and Component.
// The static operations are members here so that component code can call Destroy(...),
// Instantiate(...) and FindObjectOfType<T>() unqualified.
class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    // Objects and components come from free lists by size, kept for the run: a scene's teardown
    // gives each back with a push and the next build takes them again, instead of going through
    // malloc and free object by object. Main thread only, like the objects. (Sanitizer builds use
    // the plain heap, so that a use after free is still caught.)
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(p, align);
    }
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void*, void*) noexcept {}

    // False once the object has been destroyed (DestroyImmediate, or the end-of-frame pass after
    // Destroy). A Destroy still pending leaves it alive until then.
    bool alive() const { return !destroyed_; }
    // True from the Destroy call on (also while the deferred destroy is pending).
    bool destroyRequested() const { return destroyRequested_ || destroyed_; }

    // A token that expires when the object is destroyed; tie Event handlers to it.
    std::weak_ptr<const void> LifeToken() const;

    // --- Destroying -----------------------------------------------------------------------
    // Deferred to the end of the frame (or `delaySeconds` of scaled time later). Destroying a
    // GameObject takes its children and components; destroying a Component removes only it.
    // A Transform cannot be destroyed on its own (logged, ignored).
    static void Destroy(Object* obj, float delaySeconds = 0.0f);
    // At once: OnDisable/OnDestroy run now and Refs read empty now. The memory is released at the
    // end of the frame, so a component may destroy its own object from its own callback.
    static void DestroyImmediate(Object* obj);
    // Every object of every scene, the persistent ones too (the game's data wipe).
    static void DestroyAllObjectsImmediate();
    template <typename T>
    static void Destroy(const Ref<T>& ref, float delaySeconds = 0.0f);
    template <typename T>
    static void DestroyImmediate(const Ref<T>& ref);

    // Moves a root object (or the object of a component) into the persistent scene, which is never
    // unloaded and not listed among the loaded scenes. A non-root object is refused with a warning.
    static void DontDestroyOnLoad(Object* obj);

    // --- Instantiating --------------------------------------------------------------------
    // Clone an object with its subtree and components. Refs inside the subtree that point into the
    // subtree are re-pointed at the clones; Refs to outside objects and raw pointers are copied as is.
    // Awake/OnEnable run for every clone before Instantiate returns; Start waits for the next Update.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, Transform* parent,
                                   bool instantiateInWorldSpace = false);
    static GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    // From a registered template (Templates::Register). Unknown names log an error and return null.
    static GameObject* Instantiate(std::string_view templateName);
    static GameObject* Instantiate(std::string_view templateName, Transform* parent,
                                   bool instantiateInWorldSpace = false);
    static GameObject* Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    static GameObject* Instantiate(const Template& tmpl);
    static GameObject* Instantiate(const Template& tmpl, Transform* parent,
                                   bool instantiateInWorldSpace = false);
    static GameObject* Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    // Clone a component's object; returns the clone's matching component.
    template <typename T>
    requires std::derived_from<T, Component>
    static T* Instantiate(const T* original);
    template <typename T>
    requires std::derived_from<T, Component>
    static T* Instantiate(const T* original, Transform* parent, bool instantiateInWorldSpace = false);
    template <typename T>
    requires std::derived_from<T, Component>
    static T* Instantiate(const T* original, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
    template <typename T>
    static auto Instantiate(const Ref<T>& original) {
        return Instantiate(original.get());
    }
    template <typename T>
    static auto Instantiate(const Ref<T>& original, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr) {
        return Instantiate(original.get(), position, rotation, parent);
    }
    template <typename T>
    static auto Instantiate(const Ref<T>& original, Transform* parent, bool instantiateInWorldSpace = false) {
        return Instantiate(original.get(), parent, instantiateInWorldSpace);
    }

    // --- Finding --------------------------------------------------------------------------
    // Over the loaded scenes, then the persistent scene, in hierarchy order (depth first).
    // Components of active objects only (enabled or not), unless includeInactive.
    template <typename T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <typename T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Made at the first Ref: most transforms and objects are never pointed at, and their teardown
    // then has no block to touch. Null once the object is destroyed.
    static detail::LifeBlock* LifeBlockOf(const Object* o) {
        if (!o) return nullptr;
        if (!o->life_ && !o->destroyed_) o->MakeLife();
        return o->life_;
    }

protected:
    Object();
    // Copying gives the copy a new identity (taken from the clone context when cloning).
    Object(const Object& other);

    // True while its OnDisable/OnDestroy run (it is being destroyed).
    bool dying() const { return dying_; }

private:
    friend class World;
    // At the kill: Refs read empty from here on, and the free at the frame's end has no block
    // left to touch.
    void ReleaseLife() {
        if (life_) {
            life_->object = nullptr;
            detail::Release(life_);
            life_ = nullptr;
        }
        if (hasToken_) DropToken();
    }

    void MakeLife() const;
    void DropToken() const;

    mutable detail::LifeBlock* life_ = nullptr;  // made at the first Ref, null once destroyed
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    bool dying_ = false;  // its OnDisable/OnDestroy are running
    // LifeToken was asked for. Few objects are, so the tokens live in a table beside the objects
    // rather than in every one of them.
    mutable bool hasToken_ = false;
};

}  // namespace engine
