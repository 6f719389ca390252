#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/util/Math.h"

class ObjectPoolFactory;

// A visual effect template. The spawner asks it for an instance, places it at its fighter plus
// GetOffset() (x mirrored when facing left unless ignoreFacing), mirrors its x scale when
// flipsOnFacing, parents it when isParentedToOrigin, and switches it on. The effect's clip calls
// DestroyObject at its end.
class InstantiatedEffect : public engine::Component {
public:
    engine::Vector3 offset;
    bool ignoreFacing = false;
    bool flipsOnFacing = false;
    int minQualityLevel = 2;
    bool isParentedToOrigin = false;
    // Optional pool of pre-made effect objects (an ObjectPoolFactory). Held as a Component
    // because a Ref cannot name a class inside that class's own body; use Get/SetFactory.
    engine::Ref<engine::Component> factory;

    ObjectPoolFactory* GetFactory() const;
    void SetFactory(ObjectPoolFactory* poolFactory);

    // Nothing below the effect's quality level; otherwise the factory's next object, or a new
    // copy of this template; nothing when what it got is not an effect.
    virtual InstantiatedEffect* GetInstance();
    virtual engine::Vector3 GetOffset();

    // Without a factory destroys this object; with one goes back under the factory, off.
    void DestroyObject();

    KLONDERS_METHODS(InstantiatedEffect, engine::Component,
                     {"DestroyObject", &InstantiatedEffect::DestroyObject})
};
