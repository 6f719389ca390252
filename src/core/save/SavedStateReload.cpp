/*
 * Keeps one ordered list of named callbacks, which Register fills or updates in place and
 * ReloadAll later runs in sequence, carrying on past a reload that throws.
 */
#include "core/save/SavedStateReload.h"

#include <exception>
#include <utility>

#include "engine/util/Log.h"

namespace {

struct Entry {
    std::string name;
    std::function<void()> reload;
};

// The vector is built on the first call, so a Register that runs while another source file's
// statics are initialised already finds it ready.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

bool SavedStateReload::Register(const std::string& name, std::function<void()> reload) {
    for (Entry& e : Entries()) {
        if (e.name == name) {
            e.reload = std::move(reload);
            return true;
        }
    }
    Entries().push_back({name, std::move(reload)});
    return true;
}

std::vector<std::string> SavedStateReload::Names() {
    std::vector<std::string> out;
    for (const Entry& e : Entries()) out.push_back(e.name);
    return out;
}

std::string SavedStateReload::ReloadAll() {
    std::string firstFailure;
    for (const Entry& e : Entries()) {
        // Calling an empty std::function would throw std::bad_function_call, so such an entry is
        // passed over.
        if (!e.reload) continue;
        try {
            e.reload();
        } catch (const std::exception& ex) {
            engine::Log::Warning("SavedStateReload: " + e.name + ": " + ex.what());
            if (firstFailure.empty()) firstFailure = ex.what();
        }
    }
    return firstFailure;
}
