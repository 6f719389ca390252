#include "hub/ChapterManager.h"

#include "engine/core/KeepFirstInstance.h"

engine::Ref<ChapterManager> ChapterManager::instance;

void ChapterManager::Awake() {
    engine::KeepFirstInstance(this, instance);
}
