#include "progression/CatSystem.h"

#include "hub/OverworldMenu.h"

namespace Cats {

engine::FirstInstance<CatSystem> CatSystem::instance;

void CatSystem::Awake() {
    instance.Keep(this);
}

float CatSystem::GetStatsTotal(ComputationStat statType) const {
    for (const auto& entry : computedStats)
        if (entry.stat == statType) return entry.value;
    return 0.0f;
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
