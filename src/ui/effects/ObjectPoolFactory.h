#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "ui/effects/InstantiatedEffect.h"

// A pool of pre-made effect objects (set up in the scene, switched off under the factory).
class ObjectPoolFactory : public InstantiatedEffect {
public:
    std::vector<engine::Ref<engine::GameObject>> available;
    std::vector<engine::Ref<engine::GameObject>> inUse;
    bool forceReuse = false;

    // The first available object, moved to inUse. When none is left: without forceReuse the
    // error "Pool empty" and nothing; with it the oldest object handed out (it stays in use).
    engine::GameObject* GetNext();
    // Effects reached through a factory come from its objects, gated by the quality level like
    // any effect; never a copy of the factory itself.
    InstantiatedEffect* GetInstance() override;
    // Back in the available list. An object that is already there is not listed again.
    void SetAvailable(engine::GameObject* object);
};
