#include "ui/screens/UIManager.h"

#include "engine/core/KeepFirstInstance.h"

engine::Ref<UIManager> UIManager::instance;

void UIManager::Awake() {
    engine::KeepFirstInstance(this, instance);
}
