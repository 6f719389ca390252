#include "economy/GachaMenu.h"

#include "engine/core/GameObject.h"

engine::NewestInstance<GachaMenu> GachaMenu::instance;

void GachaMenu::Awake() {
    instance.Claim(this);
}

bool GachaMenu::IsShowing() const {
    return panel && panel->activeInHierarchy();
}
