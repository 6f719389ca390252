/*
 * Passes a template on to Pool only while originalObject is still unset.
 */
#include "combat/OnHitEffectsPool.h"

void OnHitEffectsPool::SetOriginalObject(engine::GameObject* original) {
    if (!originalObject) Pool::SetOriginalObject(original);
}

void OnHitEffectsPool::Awake() { instance = this; }
