#include "economy/GachaMenu.h"

#include "engine/core/GameObject.h"

engine::Ref<GachaMenu> GachaMenu::instance;

void GachaMenu::Awake() {
    instance = this;
}

bool GachaMenu::IsShowing() const {
    return panel && panel->activeInHierarchy();
}
