#include "hub/ChapterManager.h"

#include "engine/KeepFirstInstance.h"

engine::Ref<ChapterManager> ChapterManager::instance;

void ChapterManager::Awake() {
    engine::KeepFirstInstance(this, instance);
}
