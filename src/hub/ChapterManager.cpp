#include "hub/ChapterManager.h"

engine::FirstInstance<ChapterManager> ChapterManager::instance;

void ChapterManager::Awake() {
    instance.Keep(this);
}
