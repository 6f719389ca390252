#pragma once
#include <cstddef>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
[[noreturn]] void EmptyRefDereferenced(const char* typeName);
}

// A weak handle to a GameObject or Component. It reads as empty (get() == nullptr, false) once
// its target is destroyed: after the end-of-frame pass that follows Destroy, at once after
// DestroyImmediate. Copying costs one non-atomic increment; checking is two loads.
// Every reference from one object to another is a Ref; a manager's static `instance` is one too,
// typed by its policy (FirstInstance, NewestInstance in InstancePolicy.h).
//
// Dereferencing an empty Ref logs an error and aborts (a null dereference in the game is a bug).
//
// T may be incomplete where the Ref is declared (inside T's own class).
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                        // NOLINT: implicit, as null is
    Ref(T* p) : block_(Object::LifeBlockOf(p)) {  // NOLINT: implicit from T*
        if (block_) detail::Retain(block_);
    }
    Ref(const Ref& o) : block_(Copy(o.block_)) {}
    Ref(Ref&& o) noexcept : block_(o.block_) { o.block_ = nullptr; }
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
        : block_(Copy(o.block())) {}  // NOLINT: implicit upcast
    ~Ref() {
        if (block_) detail::Release(block_);
    }
    Ref& operator=(const Ref& o) {
        if (this != &o) Reset(Copy(o.block_));
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        if (this != &o) {
            if (block_) detail::Release(block_);
            block_ = o.block_;
            o.block_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* p) {
        detail::LifeBlock* b = Object::LifeBlockOf(p);
        if (b) detail::Retain(b);
        Reset(b);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    T* get() const { return block_ && block_->object ? static_cast<T*>(block_->object) : nullptr; }
    explicit operator bool() const { return block_ && block_->object; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Downcast (dynamic_cast); empty when the target is not a U.
    template <typename U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    void reset() { Reset(nullptr); }
    detail::LifeBlock* block() const { return block_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* p) { return a.get() == p; }
    template <typename U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const Object*>(a.get()) == static_cast<const Object*>(b.get());
    }

private:
    static detail::LifeBlock* Copy(detail::LifeBlock* b) {
        if (!b) return nullptr;
        // While a subtree is cloned, a Ref into the subtree follows to the clone.
        if (detail::g_cloneContext) b = detail::RemapForClone(b);
        detail::Retain(b);
        return b;
    }
    void Reset(detail::LifeBlock* b) {
        if (block_) detail::Release(block_);
        block_ = b;
    }
    T* Checked() const {
        T* p = get();
        if (!p) detail::EmptyRefDereferenced(typeid(T).name());
        return p;
    }

    detail::LifeBlock* block_ = nullptr;
};

}  // namespace engine

// Hashes the current target: do not keep a Ref as a key past its target's destruction.
template <typename T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<const void*>()(r.get());
    }
};
