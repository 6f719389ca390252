#include "combat/OnHitEffectsPool.h"

void OnHitEffectsPool::SetOriginalObject(engine::GameObject* originalObject) {
    if (!this->originalObject) Pool::SetOriginalObject(originalObject);
}
void OnHitEffectsPool::Awake() { instance = this; }
