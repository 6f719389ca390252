/*
 * Sends hit effects back through PooledObject, whether Release or DestroyObject ends them;
 * Instantiate gives null.
 */
#include "combat/OnHitEffect.h"

OnHitEffect* OnHitEffect::Instantiate(const OnHitEffect*, engine::Vector3, bool) { return nullptr; }
void OnHitEffect::SetScale(bool) {}
void OnHitEffect::RandomizeColor() {}
void OnHitEffect::SetFlip() {}
void OnHitEffect::Release() { PooledObject::Release(); }
void OnHitEffect::DestroyObject() { Release(); }
