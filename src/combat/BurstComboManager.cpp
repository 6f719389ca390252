/*
 * Awake makes this object the shared instance, replacing an earlier one.
 */
#include "combat/BurstComboManager.h"

void BurstComboManager::RegisterCombo(int) {}
void BurstComboManager::EndCombo() {}
void BurstComboManager::Awake() { instance = this; }
void BurstComboManager::Update() {}
