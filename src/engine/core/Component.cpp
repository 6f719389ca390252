/*
 * Implements what components share: access to the owning object, routines, and calls by method
 * name. Much of the work is handed on: enabling goes to World, routines to RoutineScheduler and
 * delayed calls to DelayedCalls. Name lookups go through the virtual Methods(), so a subclass's
 * table is used from this base code. A component without an object gives null or empty answers.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>
#include <cstdlib>

#include "engine/internal/DelayedCalls.h"
#include "engine/internal/RoutineScheduler.h"
#include "engine/internal/World.h"
#include "engine/util/Log.h"

namespace engine {

Component::Component() = default;

// The other fields keep their defaults, so a copy starts unattached, in no per-frame list and with
// no routines or delayed calls counted.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

const std::string& Component::tag() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->tag() : empty;
}

bool Component::CompareTag(std::string_view t) const {
    return gameObject_ && gameObject_->CompareTag(t);
}

void Component::SetEnabled(bool enabled) {
    World::Get().SetEnabled(this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && alive();
}

Component* Component::Clone() const {
    return cloneFn_ ? cloneFn_(*this) : nullptr;
}

std::string Component::ClassName() const {
    // Component is polymorphic, so typeid gives the actual subclass even when called from this
    // base code.
    const char* raw = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    // The demangler allocates its result with malloc, so it is freed here after the copy into
    // name; on failure the pointer is null and free does nothing.
    std::free(demangled);
    return name;
}

// --- Routines --------------------------------------------------------------------------------

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject_ || !alive() || dying()) {
        Log::Warning("StartRoutine on a destroyed " + ClassName() + " was ignored");
        // The caller still gets a handle with a state, already marked finished, so code that waits
        // on it does not wait for a routine that never ran.
        auto s = std::make_shared<detail::RoutineState>();
        s->finished = true;
        return RoutineHandle(std::move(s));
    }
    if (!gameObject_->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object '" + gameObject_->name() +
                     "' is inactive (" + ClassName() + ")");
        auto s = std::make_shared<detail::RoutineState>();
        s->finished = true;
        return RoutineHandle(std::move(s));
    }
    return RoutineScheduler::Get().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.state()) RoutineScheduler::Get().Stop(handle.state());
}

void Component::StopAllRoutines() {
    // The count avoids a scheduler call for components that run no routines.
    if (routineCount_ > 0) RoutineScheduler::Get().StopAllOf(this);
}

// --- Named methods ---------------------------------------------------------------------------

const MethodTable& Component::StaticMethods() {
    static const MethodTable table("Component", nullptr, {});
    return table;
}

const MethodTable& Component::Methods() const {
    return StaticMethods();
}

bool Component::HasMethod(std::string_view method) const {
    return Methods().Find(method) != nullptr;
}

bool Component::CallMethod(std::string_view method, const MethodArg& arg) {
    const MethodEntry* e = Methods().Find(method);
    if (!e) {
        Log::Warning("Method '" + std::string(method) + "' not found on " + ClassName());
        return false;
    }
    return e->Call(*this, arg);
}

void Component::Invoke(std::string_view method, float delaySeconds) {
    Invoke(method, delaySeconds, MethodArg{});
}

void Component::Invoke(std::string_view method, float delaySeconds, const MethodArg& arg) {
    if (!alive() || dying()) return;
    // The name is resolved now rather than when the call fires, so a wrong name is reported at the
    // place that asked for it.
    const MethodEntry* e = Methods().Find(method);
    if (!e) {
        Log::Warning("Trying to Invoke method " + ClassName() + "." + std::string(method) +
                     " couldn't be called: no such named method");
        return;
    }
    DelayedCalls::Get().Schedule(this, e, delaySeconds, 0.0, arg);
}

void Component::InvokeRepeating(std::string_view method, float firstDelay, float period) {
    if (!alive() || dying()) return;
    const MethodEntry* e = Methods().Find(method);
    if (!e) {
        Log::Warning("Trying to Invoke method " + ClassName() + "." + std::string(method) +
                     " couldn't be called: no such named method");
        return;
    }
    if (period <= 0.0f) {
        Log::Warning("InvokeRepeating " + ClassName() + "." + std::string(method) +
                     ": the period must be above 0; calling it once");
        // Zero is the period that plain Invoke passes, so a period of -1 ends up as a single call
        // after firstDelay.
        period = 0.0f;
    }
    DelayedCalls::Get().Schedule(this, e, firstDelay, period, MethodArg{});
}

void Component::CancelInvoke(std::string_view method) {
    if (invokeCount_ > 0) DelayedCalls::Get().Cancel(this, method);
}

void Component::CancelInvoke() {
    if (invokeCount_ > 0) DelayedCalls::Get().CancelAll(this);
}

bool Component::IsInvoking(std::string_view method) const {
    // The count is checked first, so a component with nothing pending skips the search.
    return invokeCount_ > 0 && DelayedCalls::Get().IsPending(this, method);
}

bool Component::IsInvoking() const {
    return invokeCount_ > 0;
}

void Component::SendMessage(std::string_view method, const MethodArg& arg, bool requireReceiver) const {
    if (gameObject_) gameObject_->SendMessage(method, arg, requireReceiver);
}

}  // namespace engine
