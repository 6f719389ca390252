#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "ui/effects/Pool.h"

// One recycled instance of a pool.
class PooledObject : public engine::Component {
public:
    PooledObject() = default;
    // A copy belongs to the same pool but starts with no clean-up listeners of its own.
    PooledObject(const PooledObject& other) : Component(other), pool(other.pool) {}

    engine::Event<PooledObject*> OnClean;
    engine::Ref<Pool> pool;

    void SetPool(Pool* owner) { pool = owner; }
    // Back to its pool; nothing without one.
    virtual void Release();
    void Clean() { OnClean.Invoke(this); }
};
