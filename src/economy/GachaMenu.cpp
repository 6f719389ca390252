#include "economy/GachaMenu.h"

#include "engine/core/GameObject.h"
#include "ui/screens/BlockingPanels.h"

engine::NewestInstance<GachaMenu> GachaMenu::instance;

namespace {
// The back key waits while the newest draw shows.
const bool kBlockingRegistered = BlockingPanels::Set(
    BlockingPanels::Panel::GACHA, [] { return GachaMenu::instance && GachaMenu::instance->IsShowing(); });
}  // namespace

void GachaMenu::Awake() {
    instance.Claim(this);
}

bool GachaMenu::IsShowing() const {
    return panel && panel->activeInHierarchy();
}
