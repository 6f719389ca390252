#pragma once
#include <functional>
#include <string>
#include <vector>

// The managers that hold saved state, each with its reload from the store. The data wipe
// (Initializer::DeleteDataAndReload) runs them all, so a manager joins once, where it is
// defined:
//
//   const bool kReloadRegistered = SavedStateReload::Register("Inventory", [] { ... });
//
// A reload does nothing while its manager is absent. Main thread only.
class SavedStateReload {
public:
    // Registers (or replaces, keeping its place) the reload called `name`. Returns true so that
    // it can initialise a static.
    static bool Register(const std::string& name, std::function<void()> reload);
    // In registration order.
    static std::vector<std::string> Names();
    // Runs every reload in registration order. One that throws does not stop the others; the
    // text of the first failure comes back ("" when every reload ran).
    static std::string ReloadAll();
};
