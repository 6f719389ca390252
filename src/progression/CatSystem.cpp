#include "progression/CatSystem.h"

#include "engine/core/KeepFirstInstance.h"
#include "hub/OverworldMenu.h"

namespace Cats {

engine::Ref<CatSystem> CatSystem::instance;

void CatSystem::Awake() {
    engine::KeepFirstInstance(this, instance);
}

float CatSystem::GetStatsTotal(ComputationStat statType) const {
    for (const auto& entry : computedStats)
        if (entry.stat == statType) return entry.value;
    return 0.0f;
}

void CatSystem::CheckPetNotif() {
    if (!OverworldMenu::instance) return;
    OverworldMenu::instance->petsNotif = AnyPetUpgradable();
}

// Unlock and level costs live with the pet list, which is not loaded yet.
bool CatSystem::AnyPetUpgradable() const {
    return false;
}

}  // namespace Cats
