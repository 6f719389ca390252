/*
 * Hands out effect objects and takes them back, with or without a pool. GetInstance and
 * DestroyObject both branch on GetFactory: with a pool, objects are borrowed and returned; without
 * one, they are copied and destroyed.
 */
#include "ui/effects/InstantiatedEffect.h"

#include "engine/util/Log.h"
#include "ui/effects/EffectQuality.h"
#include "ui/effects/ObjectPoolFactory.h"

ObjectPoolFactory* InstantiatedEffect::GetFactory() const {
    return dynamic_cast<ObjectPoolFactory*>(factory.get());
}

void InstantiatedEffect::SetFactory(ObjectPoolFactory* poolFactory) {
    factory = poolFactory;
}

InstantiatedEffect* InstantiatedEffect::GetInstance() {
    // Tested before the pool is touched, so a refused effect takes no object out of it. Level 1
    // against the default minimum of 2 gives nothing.
    if (EffectQuality::level < minQualityLevel) return nullptr;
    ObjectPoolFactory* pool = GetFactory();
    engine::GameObject* object = pool ? pool->GetNext() : Instantiate(gameObject());
    if (!object) return nullptr;
    auto* effect = object->GetComponent<InstantiatedEffect>();
    if (!effect)
        engine::Log::Warning("InstantiatedEffect " + name() + ": " + object->name() + " is not an effect");
    return effect;
}

engine::Vector3 InstantiatedEffect::GetOffset() {
    return offset;
}

void InstantiatedEffect::DestroyObject() {
    ObjectPoolFactory* pool = GetFactory();
    if (!pool) {
        Destroy(gameObject());
        return;
    }
    transform()->SetParent(pool->transform());
    // Switched off before it is listed, so the pool does not offer an object that is still
    // showing.
    gameObject()->SetActive(false);
    pool->SetAvailable(gameObject());
}
