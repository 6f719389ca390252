/*
 * Exchange finishes without waiting, and the other hooks change nothing.
 */
#include "combat/PlayerVitalsManager.h"

void PlayerVitalsManager::OnSwap() {}
void PlayerVitalsManager::Start() {}
void PlayerVitalsManager::OnDestroy() {}
engine::Routine PlayerVitalsManager::Exchange() { co_return; }
