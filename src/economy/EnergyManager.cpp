#include "economy/EnergyManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "engine/util/Log.h"

engine::FirstInstance<EnergyManager> EnergyManager::instance;

namespace {
const bool kReloadRegistered = SavedStateReload::Register("EnergyManager", [] {
    if (EnergyManager::instance) EnergyManager::instance->LoadEnergy();
});
}  // namespace

void EnergyManager::Awake() {
    instance.Keep(this);
}

void EnergyManager::LoadEnergy() {
    energy = DataManager::GetEnergy();
}

void EnergyManager::RecoverEnergy(int regen, bool hasLimit) {
    long long next = static_cast<long long>(energy) + regen;
    if (hasLimit) next = std::clamp<long long>(next, 0, MAX_ENERGY);
    energy = static_cast<int>(std::clamp<long long>(next, INT32_MIN, INT32_MAX));
    engine::Log::Info("Recovered Energy: " + std::to_string(regen) +
                      " current Energy: " + std::to_string(energy));
    // The energy display and the full-energy notification hook in here.
    DataManager::SaveEnergy(energy);
}
