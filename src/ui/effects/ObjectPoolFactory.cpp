/*
 * Lends out pooled effect objects from two lists. GetNext moves the front of available to the back
 * of inUse, and SetAvailable moves an object the other way, so both lists run from oldest to
 * newest. Entries whose object was destroyed elsewhere read empty and are dropped before a front
 * entry is used.
 */
#include "ui/effects/ObjectPoolFactory.h"

#include <algorithm>

#include "engine/util/Log.h"
#include "ui/effects/EffectQuality.h"

namespace {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// Clears the leading empty entries; one further back stays until it reaches the front.
void DropDeadFront(ObjectList& list) {
    while (!list.empty() && !list.front()) list.erase(list.begin());
}

ObjectList::iterator FindIn(ObjectList& list, const engine::GameObject* object) {
    return std::find_if(list.begin(), list.end(),
                        [object](const engine::Ref<engine::GameObject>& r) { return r.get() == object; });
}

}  // namespace

engine::GameObject* ObjectPoolFactory::GetNext() {
    DropDeadFront(available);
    if (!available.empty()) {
        engine::GameObject* next = available.front().get();
        inUse.push_back(next);
        available.erase(available.begin());
        return next;
    }
    if (!forceReuse) {
        engine::Log::Error("Pool empty");
        return nullptr;
    }
    DropDeadFront(inUse);
    return inUse.empty() ? nullptr : inUse.front().get();
}

InstantiatedEffect* ObjectPoolFactory::GetInstance() {
    if (EffectQuality::level < minQualityLevel) return nullptr;
    engine::GameObject* next = GetNext();
    return next ? next->GetComponent<InstantiatedEffect>() : nullptr;
}

void ObjectPoolFactory::SetAvailable(engine::GameObject* object) {
    if (!object) return;
    // Listing an object twice would hand it to two users at once.
    if (FindIn(available, object) != available.end()) {
        engine::Log::Warning("ObjectPoolFactory " + name() + ": " + object->name() +
                             " returned twice; ignored");
        return;
    }
    available.push_back(object);
    // An object that was not in inUse is still added to available.
    if (auto it = FindIn(inUse, object); it != inUse.end()) inUse.erase(it);
}
