/*
 * Keeps one ordered list of resets in which a named entry carries a function and a handle entry
 * carries a pointer to an InstanceSlot. Slots join and leave from their own constructor and
 * destructor, named resets through Register and Unregister, and Reset runs the entries of one
 * scope. Both kinds share the list, so the code tells them apart by whether slot is null.
 */
#include "engine/core/StaticState.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/util/Log.h"

namespace engine {

namespace {

struct Entry {
    std::string name;  // empty for an instance handle
    StaticState::ResetFn reset;
    StaticScope scope = StaticScope::Session;
    detail::InstanceSlot* slot = nullptr;

    std::string Label() const { return slot ? slot->TypeName() + "::instance" : name; }
};

// Never destroyed: handles with static storage leave it during exit, in any order.
std::vector<Entry>& Entries() {
    // Built on first use, so a handle constructed during static initialisation of another source
    // file finds a working list.
    static auto* entries = new std::vector<Entry>();
    return *entries;
}

}  // namespace

int StaticState::Reset(StaticScope scope) {
    // A reset may register another; run over a copy.
    std::vector<Entry> entries = Entries();
    int count = 0;
    // A named reset removed midway still runs from the copy, while slots are checked against the
    // live list because a departed one would be a dangling pointer.
    for (const Entry& e : entries) {
        if (e.scope != scope) continue;
        try {
            if (e.slot) {
                // An earlier reset may have ended a handle listed later (a test's local one).
                if (std::ranges::none_of(Entries(), [&](const Entry& l) { return l.slot == e.slot; }))
                    continue;
                e.slot->Clear();
            } else if (e.reset) {
                e.reset();
            }
            // Reached only when nothing threw, so a failed reset is not counted.
            ++count;
        } catch (const std::exception& ex) {
            Log::Error("StaticState: reset '" + e.Label() + "' failed: " + ex.what());
        } catch (...) {
            Log::Error("StaticState: reset '" + e.Label() + "' failed");
        }
    }
    return count;
}

bool StaticState::Register(const std::string& name, ResetFn reset, StaticScope scope) {
    for (auto& e : Entries()) {
        // Slot entries are passed over, so registering a name such as "Foo::instance" cannot
        // overwrite the handle that carries that label.
        if (!e.slot && e.name == name) {
            e.reset = std::move(reset);
            e.scope = scope;
            return true;
        }
    }
    Entries().push_back(Entry{name, std::move(reset), scope, nullptr});
    return true;
}

void StaticState::Unregister(const std::string& name) {
    std::erase_if(Entries(), [&](const Entry& e) { return !e.slot && e.name == name; });
}

// Compares labels, so "Foo::instance" finds a handle here although Unregister would not remove it.
bool StaticState::IsRegistered(const std::string& name) {
    for (auto& e : Entries())
        if (e.Label() == name) return true;
    return false;
}

std::vector<std::string> StaticState::RegisteredNames() {
    std::vector<std::string> names;
    for (auto& e : Entries()) names.push_back(e.Label());
    return names;
}

std::vector<std::string> StaticState::HeldInstances() {
    std::vector<std::string> held;
    for (auto& e : Entries())
        if (e.slot && e.slot->Holds()) held.push_back(e.slot->TypeName());
    return held;
}

// Runs inside the base constructor, before the derived handle exists, so the slot is only stored;
// its virtual methods cannot be called yet.
void StaticState::Add(detail::InstanceSlot* slot) {
    Entries().push_back(Entry{{}, {}, StaticScope::Session, slot});
}

void StaticState::Remove(detail::InstanceSlot* slot) {
    std::erase_if(Entries(), [&](const Entry& e) { return e.slot == slot; });
}

std::string detail::InstanceSlot::NameOfPointee(const char* mangledPointerName) {
    int status = 0;
    // The returned buffer comes from malloc and is null on failure, hence the free below; a
    // failure falls back to the mangled name.
    char* readable = abi::__cxa_demangle(mangledPointerName, nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : mangledPointerName;
    std::free(readable);
    // "engine::Foo*" becomes "engine::Foo".
    if (!name.empty() && name.back() == '*') name.pop_back();
    return name;
}

}  // namespace engine
