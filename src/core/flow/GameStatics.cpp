/*
 * Keeps a list of named reset functions in registration order and runs them on demand. Names are
 * unique because Register looks for the name before it appends.
 */
#include "core/flow/GameStatics.h"

#include <exception>
#include <utility>

#include "engine/util/Log.h"

namespace {

struct Entry {
    std::string name;
    GameStatics::ResetFn reset;
};

// Built on first use, so registrations made during static initialisation find it ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool GameStatics::Register(const std::string& name, ResetFn reset) {
    for (auto& e : Entries()) {
        if (e.name == name) {
            // Replaced in place, so the entry keeps its turn: after A, B and A again, A still runs
            // first.
            e.reset = std::move(reset);
            return true;
        }
    }
    Entries().push_back(Entry{name, std::move(reset)});
    return true;
}

void GameStatics::Unregister(const std::string& name) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.name == name; });
}

bool GameStatics::IsRegistered(const std::string& name) {
    for (auto& e : Entries())
        if (e.name == name) return true;
    return false;
}

std::vector<std::string> GameStatics::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& e : Entries()) names.push_back(e.name);
    return names;
}

void GameStatics::ResetAll() {
    // A reset may register another; iterate over a copy.
    auto entries = Entries();
    // A reset registered during this loop first runs on the next ResetAll.
    for (auto& e : entries) {
        // Calling an empty std::function would throw.
        if (!e.reset) continue;
        try {
            e.reset();
        } catch (const std::exception& ex) {
            engine::Log::Error("GameStatics: reset '" + e.name + "' failed: " + ex.what());
        } catch (...) {
            engine::Log::Error("GameStatics: reset '" + e.name + "' failed");
        }
    }
    engine::Log::Info("GameStatics: reset " + std::to_string(entries.size()) + " static states");
}
