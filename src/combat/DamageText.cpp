/*
 * Returns damage numbers to their pool; DestroyObject goes through Release, so both calls end one
 * the same way.
 */
#include "combat/DamageText.h"

void DamageText::ShowDamage(int, engine::Vector3, DamageTextType) {}
void DamageText::SetColorByType(DamageTextType) {}
void DamageText::Release() { PooledObject::Release(); }
void DamageText::DestroyObject() { Release(); }
