/*
 * Keeps cooldown timers that hold a length and a start time, so the time left is worked out from
 * the clock at each query and nothing needs ticking. A timer is also its own search key: each kind
 * scans a list for the first entry of exactly its own kind with an equal key, and TimeoutControl
 * uses that index to find or replace an entry. Readings go through one shared clock function, with
 * engine time as the fallback while it is empty.
 */
#include "core/rules/Timeout.h"

#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/StaticState.h"
#include "engine/core/Time.h"

namespace {

std::function<float()>& Clock() {
    static std::function<float()> clock;
    return clock;
}

// Exists for the side effect of its initializer: the registered callback empties the clock, so
// Now() falls back to engine time.
const bool kClockResetRegistered = engine::StaticState::Register(
    "Timeout clock", [] { Clock() = {}; }, engine::StaticScope::SetUp);

// Exactly kind K: a subclass of K does not match.
template <typename K>
const K* ExactlyKind(const std::shared_ptr<Timeout>& entry) {
    const Timeout* timeout = entry.get();
    // The null test comes first because typeid needs a real object to read the dynamic type from.
    if (!timeout || typeid(*timeout) != typeid(K)) return nullptr;
    return static_cast<const K*>(timeout);
}

}  // namespace

float Timeout::Now() {
    auto& clock = Clock();
    if (clock) return clock();
    return engine::Time::time();
}

void Timeout::SetClock(std::function<float()> clock) {
    Clock() = std::move(clock);
}

Timeout::Timeout() : startTime(Now()) {}

// A 5 second timer made at 100 gives 2 at 103 and -1 at 106.
float Timeout::duration() const {
    return time - (Now() - startTime);
}

IDTimeout::IDTimeout(std::string id_) : id(std::move(id_)) {}

int IDTimeout::GetListIndex(const std::vector<std::shared_ptr<Timeout>>& list) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* t = ExactlyKind<IDTimeout>(list[i]);
        if (t && t->id == id) return static_cast<int>(i);
    }
    return -1;
}

SpecificTimeout::SpecificTimeout(const engine::Object* instance)
    : specificInstance(instance),
      lifeToken(instance ? instance->LifeToken() : std::weak_ptr<const void>()),
      hasLifeToken(instance != nullptr) {}

SpecificTimeout::SpecificTimeout(const void* instance) : specificInstance(instance) {}

SpecificTimeout::SpecificTimeout(const void* instance, std::weak_ptr<const void> token)
    : specificInstance(instance), lifeToken(std::move(token)), hasLifeToken(true) {}

bool SpecificTimeout::SameObject(const SpecificTimeout& other) const {
    if (specificInstance != other.specificInstance) return false;
    // A key with a life token does not equal one without, even at the same address.
    if (hasLifeToken != other.hasLifeToken) return false;
    if (!hasLifeToken) return true;
    // Same control block: the same life, even after it ended.
    return !lifeToken.owner_before(other.lifeToken) && !other.lifeToken.owner_before(lifeToken);
}

int SpecificTimeout::GetListIndex(const std::vector<std::shared_ptr<Timeout>>& list) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* t = ExactlyKind<SpecificTimeout>(list[i]);
        if (t && SameObject(*t)) return static_cast<int>(i);
    }
    return -1;
}

TypeTimeout::TypeTimeout(std::type_index type_) : type(type_) {}

int TypeTimeout::GetListIndex(const std::vector<std::shared_ptr<Timeout>>& list) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* t = ExactlyKind<TypeTimeout>(list[i]);
        if (t && t->type == type) return static_cast<int>(i);
    }
    return -1;
}
