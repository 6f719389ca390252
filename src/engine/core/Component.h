#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

// Filled by the physics module; declared here so components can override the callbacks.
class Collider2D;
class Collision2D;

// Further engine-to-component messages (UI, animation, ...) use OnEngineMessage with a kind
// number that the sending module defines, so new kinds never change this class.
using EngineMessageKind = std::uint32_t;

// Behaviour attached to a GameObject. Subclass it and override the lifecycle calls you need.
//
// Lifecycle (see Engine.h for where each runs in the frame):
//   Awake        once, when the component's object is first active (for a scene load or an
//                Instantiate: after the whole batch is built, every Awake before any Start)
//   OnEnable     each time it becomes enabled on an active object (the first one right after Awake)
//   Start        once, at the next Update pass after it was first enabled, before its first Update
//   FixedUpdate  each fixed step; Update, LateUpdate each frame — started, enabled, active only
//   OnDisable    each time it stops being enabled-and-active, also when destroyed or unloaded
//   OnDestroy    once, when destroyed (only for components that were awoken)
//
// The lifecycle calls are public virtuals so the engine can see at compile time which of
// Update / LateUpdate / FixedUpdate a class overrides and skip the others; overrides may be
// declared private (they then count as overridden).
//
// Copying: AddComponent<T> records a clone function when T is copy-constructible, so
// Instantiate of an object copies its components with their fields. The copy constructor of
// Component copies only `enabled`; override Clone() for components that cannot be copied.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    // Transforms ignore the flag.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    // True from its OnEnable to its OnDisable: engine messages (contacts, triggers) go only to
    // components in this state, so one whose OnDisable already ran (its object being destroyed)
    // gets none.
    bool receivesMessages() const { return enabledCalled_ && alive(); }
    // Whether its class overrides a physics message (the physics world skips the others).
    bool handlesPhysicsMessages() const;
    // Which of OnCollisionStay2D and OnTriggerStay2D its class overrides (detail::kCall*Stay).
    std::uint8_t stayMessagesHandled() const;

    // The engine classes its per-frame systems look for among an object's components, told
    // without a cast search.
    enum class EngineRole : std::uint8_t { None, Rigidbody2D, Collider2D };
    EngineRole engineRole() const { return engineRole_; }

    // --- Lookups on the same object (see GameObject) ---------------------------------------
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    bool TryGetComponent(T*& out) const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // --- Routines (see Routine.h) ---------------------------------------------------------
    // Runs the routine now up to its first wait. Refused with a warning (handle already finished)
    // when the object is inactive. Routines stop when the object is deactivated or destroyed;
    // disabling the component alone does not stop them.
    RoutineHandle StartRoutine(Routine routine);
    // Stops a routine (any owner's); a stop from inside the routine takes effect at its next wait.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- Named methods (see MethodTable.h) ------------------------------------------------
    virtual const MethodTable& Methods() const;
    static const MethodTable& StaticMethods();
    // Calls a named method of this component now; false (and a warning) when it has none.
    bool CallMethod(std::string_view method, const MethodArg& arg = {});
    bool HasMethod(std::string_view method) const;
    // Delayed calls on scaled time: none fire while the time scale is 0; a delay of 0 runs at the
    // next delayed-call pass, never inline. They keep firing while the component is disabled or
    // its object inactive, and end when the component is destroyed. Several calls of one name
    // may be pending together. An unknown name logs a warning and schedules nothing.
    void Invoke(std::string_view method, float delaySeconds);
    void Invoke(std::string_view method, float delaySeconds, const MethodArg& arg);
    // A period <= 0 is treated as a single call (with a warning).
    void InvokeRepeating(std::string_view method, float firstDelay, float period);
    // Cancels every pending call of that name (all names without an argument).
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;
    // Dispatch by name over every component of this object (GameObject::SendMessage).
    void SendMessage(std::string_view method, const MethodArg& arg = {}, bool requireReceiver = true) const;

    // Demangled class name, for log lines.
    std::string ClassName() const;

    // --- Lifecycle -------------------------------------------------------------------------
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- Physics messages (dispatched by the physics module after each step) ---------------
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

    // Any other message a module sends; `data` points to a kind-specific payload.
    virtual void OnEngineMessage(EngineMessageKind /*kind*/, const void* /*data*/) {}

    // Makes the copy used by Instantiate; null when the component cannot be copied (the clone then
    // lacks it, with an error line). The default uses the copy constructor recorded by
    // AddComponent<T>.
    virtual Component* Clone() const;

    using CloneFn = Component* (*)(const Component&);

protected:
    Component();
    Component(const Component& other);
    explicit Component(EngineRole role) : engineRole_(role) {}
    Component(const Component& other, EngineRole role) : Component(other) { engineRole_ = role; }

private:
    friend class World;
    friend class GameObject;
    friend class RoutineScheduler;
    friend class DelayedCalls;

    GameObject* gameObject_ = nullptr;
    CloneFn cloneFn_ = nullptr;
    std::int32_t listIndex_[3] = {-1, -1, -1};  // slots in the Update / LateUpdate / FixedUpdate lists
    std::uint32_t routineCount_ = 0;
    std::uint32_t invokeCount_ = 0;
    std::uint8_t callbacks_ = 0;  // which per-frame calls and messages the class overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool awakePending_ = false;  // built in a batch whose end has not come yet
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool runnable_ = false;       // started, enabled, active: receives the per-frame calls
    bool isTransform_ = false;
    EngineRole engineRole_ = EngineRole::None;
};

}  // namespace engine

// The object model is one unit: including Component.h gives GameObject and Transform too.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
