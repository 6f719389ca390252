#pragma once
#include <functional>
#include <string>
#include <vector>

// Static state outlives every object: the data wipe destroys all objects, the persistent
// managers included, but static lists and flags would carry over into the fresh boot.
// Each subsystem that owns such state registers a reset here (once, by name), and the wipe
// calls ResetAll() before it boots again.
class GameStatics {
public:
    using ResetFn = std::function<void()>;

    // Registers (or replaces) the reset called `name`. Returns true so it can initialise a
    // function-local static: `static const bool registered = GameStatics::Register(...)`.
    static bool Register(const std::string& name, ResetFn reset);
    static void Unregister(const std::string& name);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // Calls every registered reset in registration order. A reset that throws is logged and
    // the others still run. The registry itself stays: resets are re-run on the next wipe.
    static void ResetAll();
};
