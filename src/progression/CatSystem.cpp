#include "progression/CatSystem.h"

#include "hub/OverworldMenu.h"

namespace Cats {

engine::FirstInstance<CatSystem> CatSystem::instance;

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
