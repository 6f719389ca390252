#pragma once
#include <cstdint>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/StaticState.h"

namespace engine {

// A manager's static `instance` handle, typed by the manager's policy so that the declaration
// says which copy wins:
//
//   static inline engine::FirstInstance<Inventory> instance;      // the first one persists
//   static inline engine::NewestInstance<ComboManager> instance;  // the newest one wins
//
// Both read as the Ref they are (empty once the manager is destroyed) and register with
// StaticState, so the data wipe and every test reset empty them.

// What becomes of a copy that finds the first instance still alive.
enum class LaterCopy : std::uint8_t {
    DestroyedAtOnce,      // its object is destroyed now (DestroyImmediate)
    DestroyedAtFrameEnd,  // its object is destroyed in this frame's destroy pass
    Ignored,              // it stays, but is not the instance
};

namespace detail {

template <typename T>
class InstanceHandle : public Ref<T>, public InstanceSlot {
public:
    InstanceHandle() = default;
    using Ref<T>::operator=;

    // From the manager's OnDestroy: empties the handle when it holds `self`.
    void Release(const T* self) {
        if (this->get() == self) this->reset();
    }

    void Clear() override { this->reset(); }
    bool Holds() const override { return this->block() != nullptr; }
    // A pointer's name: T may still be incomplete where the handle is declared.
    std::string TypeName() const override { return NameOfPointee(typeid(T*).name()); }
};

}  // namespace detail

// The first instance wins; what happens to a later copy is said where it claims.
template <typename T>
class FirstInstance : public detail::InstanceHandle<T> {
public:
    using detail::InstanceHandle<T>::operator=;

    // `self` becomes the instance unless another live one holds it. Returns whether `self` is
    // the instance.
    bool Claim(T* self, LaterCopy later) {
        if (*this && this->get() != self) {
            if (later == LaterCopy::DestroyedAtOnce)
                Object::DestroyImmediate(self->gameObject());
            else if (later == LaterCopy::DestroyedAtFrameEnd)
                Object::Destroy(self->gameObject());
            return false;
        }
        *this = self;
        return true;
    }

    // Persistent managers, from Awake: `if (!instance.Keep(this)) return;`. A later copy's object
    // is destroyed at once; the instance's root object is kept across scene loads.
    bool Keep(T* self) {
        if (!Claim(self, LaterCopy::DestroyedAtOnce)) return false;
        Object::DontDestroyOnLoad(self->transform()->root()->gameObject());
        return true;
    }
};

// The newest instance wins: each one that claims replaces the one before.
template <typename T>
class NewestInstance : public detail::InstanceHandle<T> {
public:
    using detail::InstanceHandle<T>::operator=;

    void Claim(T* self) { *this = self; }
};

}  // namespace engine
