/*
 * Recycles copies of a template object and grows on demand. GetObject takes the oldest available
 * object or, when there is none, makes a copy and tells it which pool it belongs to. That link
 * lets PooledObject::Release bring it back here, where Release cleans it and lists it again.
 */
#include "ui/effects/Pool.h"

#include <algorithm>

#include "engine/util/Log.h"

namespace {

template <typename T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
}

}  // namespace

PooledObject* Pool::GetObject() {
    // An entry destroyed from outside reads empty; handing it out would give nothing.
    while (!available.empty() && !available.front()) available.erase(available.begin());
    if (!available.empty()) {
        PooledObject* next = available.front().get();
        inUse.push_back(next);
        available.erase(available.begin());
        return next;
    }
    if (!originalObject) {
        engine::Log::Error("Pool " + name() + ": no template object to copy");
        return nullptr;
    }
    engine::GameObject* copy = Instantiate(originalObject.get());
    PooledObject* pooled = copy ? copy->GetComponent<PooledObject>() : nullptr;
    if (!pooled) {
        engine::Log::Error("Pool " + name() + ": template " + originalObject->name() +
                           " has no PooledObject");
        // A copy without a PooledObject could not be tracked or released, so it is destroyed
        // instead of being left in the scene.
        if (copy) Destroy(copy);
        return nullptr;
    }
    pooled->SetPool(this);
    inUse.push_back(pooled);
    return pooled;
}

void Pool::Release(PooledObject* pooledObject) {
    if (!pooledObject) return;
    if (Contains(available, pooledObject)) {
        engine::Log::Warning("Pool " + name() + ": " + pooledObject->name() + " released twice; ignored");
        return;
    }
    // Listeners run before the object is listed as available, so a GetObject call made from one of
    // them cannot hand out this same object half cleaned.
    pooledObject->Clean();
    auto it = std::find_if(inUse.begin(), inUse.end(), [pooledObject](const engine::Ref<PooledObject>& r) {
        return r.get() == pooledObject;
    });
    if (it != inUse.end()) inUse.erase(it);
    available.push_back(pooledObject);
}

void Pool::SetOriginalObject(engine::GameObject* original) {
    originalObject = original;
}
