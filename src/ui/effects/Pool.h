#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PooledObject;

// Recycles copies of one template object. Objects move available -> in use (GetObject) ->
// available (Release); the pool never switches them on or off and never destroys them.
class Pool : public engine::Component {
public:
    std::vector<engine::Ref<PooledObject>> available;
    std::vector<engine::Ref<PooledObject>> inUse;
    engine::Ref<engine::GameObject> originalObject;

    // The first available object, or a new copy of the template. Null (with an error line) when
    // there is no template or the copy carries no PooledObject.
    PooledObject* GetObject();
    // Cleans the object and makes it available again. Releasing an object that is already
    // available does nothing but warn: listing it twice would hand it out twice.
    void Release(PooledObject* pooledObject);
    virtual void SetOriginalObject(engine::GameObject* original);
};

// PooledObject needs Pool complete for its Ref<Pool>; either header may be included first.
#include "ui/effects/PooledObject.h"
