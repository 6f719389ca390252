#include "progression/CatSystem.h"

#include "core/items/Inventory.h"
#include "hub/OverworldMenu.h"

namespace Cats {

engine::FirstInstance<CatSystem> CatSystem::instance;

namespace {
// A changed count may make a pet upgradable.
const Inventory::Notice::Id kInventoryJoined = Inventory::ItemsChanged().Add([] {
    if (CatSystem::instance) CatSystem::instance->CheckPetNotif();
});
}  // namespace

void CatSystem::Awake() {
    kept_ = instance.Keep(this);
}

void CatSystem::OnDestroy() {
    if (kept_) computedStats.clear();
}

float CatSystem::GetStatsTotal(ComputationStat statType) const {
    return PetBonuses::Total(statType);
}

void CatSystem::CheckPetNotif() {
    if (!OverworldMenu::instance) return;
    OverworldMenu::instance->ShowPetsNotif(AnyPetUpgradable());
}

// Unlock and level costs live with the pet list, which is not loaded yet.
bool CatSystem::AnyPetUpgradable() const {
    return false;
}

}  // namespace Cats
