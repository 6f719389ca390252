#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

namespace detail {
class InstanceSlot;
}

// Which resets a piece of static state takes part in. Engine::ResetForTests resets both.
enum class StaticScope : std::uint8_t {
    Session,  // belongs to one run of the game (the data wipe resets it)
    SetUp,    // how the process was set up: a tool's sink, a table read from a file (the wipe
              // keeps it)
};

// Static state outlives every object: the data wipe destroys every object, the persistent
// managers included, but static lists, flags and `instance` handles would carry over into the
// fresh boot, and from one test into the next. Each piece of it registers its reset here, the
// one list: manager `instance` handles (FirstInstance, NewestInstance) as they are constructed,
// anything else by name. The wipe resets the Session scope; Engine::ResetForTests resets SetUp
// before it destroys the world (no test's hook sees the teardown) and Session after it (nothing
// an OnDestroy leaves behind survives). Main thread only.
class StaticState {
public:
    using ResetFn = std::function<void()>;

    // Registers (or replaces, keeping its place) the reset called `name`. Returns true so that it
    // can initialise a static: `const bool kRegistered = engine::StaticState::Register(...)`.
    static bool Register(const std::string& name, ResetFn reset, StaticScope scope = StaticScope::Session);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    // In registration order; an instance handle is listed as "<Type>::instance".
    static std::vector<std::string> RegisteredNames();

    // Runs the resets of one scope (instance handles are Session state) in registration order
    // and returns how many ran. A reset that throws is logged and the others still run. The
    // registrations stay for the next time.
    static int Reset(StaticScope scope);

    // The types whose instance handle holds an object, alive or destroyed: empty after a reset.
    static std::vector<std::string> HeldInstances();

    // Instance handles add themselves as they are constructed and leave as they are destroyed.
    static void Add(detail::InstanceSlot* slot);
    static void Remove(detail::InstanceSlot* slot);
};

namespace detail {

// The part of an instance handle that the registry sees.
class InstanceSlot {
public:
    InstanceSlot() { StaticState::Add(this); }
    ~InstanceSlot() { StaticState::Remove(this); }
    InstanceSlot(const InstanceSlot&) = delete;
    InstanceSlot& operator=(const InstanceSlot&) = delete;

    virtual void Clear() = 0;
    virtual bool Holds() const = 0;
    virtual std::string TypeName() const = 0;

protected:
    // The readable name of a type from the name of a pointer to it (the type may be incomplete).
    static std::string NameOfPointee(const char* mangledPointerName);
};

}  // namespace detail

}  // namespace engine
