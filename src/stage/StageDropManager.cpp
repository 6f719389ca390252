#include "stage/StageDropManager.h"

void StageDropManager::DropCoins(int, engine::Vector3) {}
void StageDropManager::AddToQueue(int, engine::Vector3) {}
void StageDropManager::StartDrop() {}
void StageDropManager::Awake() {}
void StageDropManager::OnDestroy() {}
engine::Routine StageDropManager::DropRoutine() { co_return; }
