/*
 * Answers null to each request for a damage text, so callers must check.
 */
#include "combat/DamageTextManager.h"

#include "combat/DamageText.h"

DamageText* DamageTextManager::GetDamageText(DamageTextType) { return nullptr; }
void DamageTextManager::Awake() {}
void DamageTextManager::Start() {}
