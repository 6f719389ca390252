/*
 * Registers each waking UIManager with the shared first-instance holder.
 */
#include "ui/screens/UIManager.h"

#include "engine/core/InstancePolicy.h"

engine::FirstInstance<UIManager> UIManager::instance;

void UIManager::Awake() {
    instance.Keep(this);
}
