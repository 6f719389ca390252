#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"

namespace engine {

// A call bound in a scene builder: a target (a component, or a whole object) and a method name
// from the target's named-method table, with a fixed argument. With `passEventArgument` the event's
// own value (an int, a float or a string) is passed instead.
struct PersistentCall {
    Ref<Object> target;
    std::string methodName;
    MethodArg argument;
    bool passEventArgument = false;
};

// A widget's event (a button's onClick, a slider's onValueChanged): persistent calls first, in the
// order bound, then the runtime listeners in the order added. Copying an event (Instantiate) copies
// the persistent calls only, so a copied button keeps what the scene gave it but not what code
// attached at run time. Raising iterates snapshots: listeners added or removed meanwhile count from
// the next raise.
template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    UIEvent() = default;
    UIEvent(const UIEvent& other) : persistent_(other.persistent_) {}
    UIEvent& operator=(const UIEvent& other) {
        if (this != &other) {
            persistent_ = other.persistent_;
            listeners_.clear();
        }
        return *this;
    }
    UIEvent(UIEvent&&) noexcept = default;
    UIEvent& operator=(UIEvent&&) noexcept = default;

    ListenerId AddListener(Listener listener) {
        ListenerId id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    // Runtime listeners only; persistent calls stay.
    void RemoveAllListeners() { listeners_.clear(); }

    void AddPersistentCall(Ref<Object> target, std::string methodName, MethodArg argument = {}) {
        persistent_.push_back({std::move(target), std::move(methodName), std::move(argument), false});
    }
    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    void ClearPersistentCalls() { persistent_.clear(); }
    // Everything: persistent calls and runtime listeners.
    void Clear() {
        persistent_.clear();
        listeners_.clear();
    }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Both lists are copied first: a call may change, move or destroy this event.
    void Invoke(Args... args) {
        if (persistent_.empty() && listeners_.empty()) return;
        auto calls = persistent_;
        auto snapshot = listeners_;
        for (const auto& call : calls) InvokePersistent(call, args...);
        for (auto& e : snapshot)
            if (e.listener) e.listener(args...);
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };

    template <typename A>
    static MethodArg ToArg(const A& a) {
        using D = std::decay_t<A>;
        if constexpr (std::is_same_v<D, bool>)
            return MethodArg{a ? 1 : 0};
        else if constexpr (std::is_integral_v<D>)
            return MethodArg{static_cast<int>(a)};
        else if constexpr (std::is_floating_point_v<D>)
            return MethodArg{static_cast<float>(a)};
        else if constexpr (std::is_convertible_v<D, std::string>)
            return MethodArg{std::string(a)};
        else
            return MethodArg{};
    }

    static void InvokePersistent(const PersistentCall& call, const Args&... args) {
        Object* target = call.target.get();
        if (!target) {
            // A target destroyed since binding: skipped, as its method cannot run.
            return;
        }
        MethodArg arg = call.argument;
        if constexpr (sizeof...(Args) > 0) {
            if (call.passEventArgument) arg = ToArg(std::get<0>(std::forward_as_tuple(args...)));
        }
        if (auto* c = dynamic_cast<Component*>(target)) {
            c->CallMethod(call.methodName, arg);
        } else if (auto* go = dynamic_cast<GameObject*>(target)) {
            go->SendMessage(call.methodName, arg, true);
        }
    }

    std::vector<PersistentCall> persistent_;
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 1;
};

}  // namespace engine
