/*
 * Awake stores this manager in instance, replacing any earlier one; the combo energy and mana
 * queries answer zero.
 */
#include "combat/ComboManager.h"

void ComboManager::RegisterCombo(int) {}
int ComboManager::GetPetManaRegenUp(int) const { return 0; }
int ComboManager::BaseComboEnergy(int) { return 0; }
int ComboManager::ComboEnergy(int) const { return 0; }
void ComboManager::EndCombo() {}
void ComboManager::ConvertCombo(int) {}
void ComboManager::Awake() { instance = this; }
void ComboManager::Update() {}
engine::Routine ComboManager::Saturate() { co_return; }
