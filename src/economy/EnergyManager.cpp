#include "economy/EnergyManager.h"

#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "economy/EnergySystemMenu.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "progression/DailyQuestManager.h"
#include "services/NotificationManager.h"

engine::FirstInstance<EnergyManager> EnergyManager::instance;

namespace {
const bool kReloadRegistered = SavedStateReload::Register("EnergyManager", [] {
    if (EnergyManager::instance) EnergyManager::instance->UpdateEnergy(DataManager::GetEnergy());
});
}  // namespace

void EnergyManager::Awake() {
    instance.Keep(this);
}

void EnergyManager::OnEnable() {
    // Back from the background the clock is read again; the next frame catches up.
    platform::Platform::Device().ApplicationPause.Add(
        [this](bool paused) {
            if (paused || instance.get() != this) return;
            ReloadClock();
            Log("Elapsed sec: " + std::to_string(ElapsedSeconds()) +
                ", since time: " + _lastRegenTime.ToString());
        },
        this);
}

void EnergyManager::OnDisable() {
    platform::Platform::Device().ApplicationPause.RemoveTag(this);
}

void EnergyManager::Start() {
    if (instance.get() != this) return;
    StartCounter();
}

void EnergyManager::Update() {
    if (instance.get() == this) UpdateCounter();
}

void EnergyManager::LoadEnergy() {
    energy = DataManager::GetEnergy();
}

void EnergyManager::ConsumeEnergy(int count) {
    if (!usesEnergy) return;
    Spend(count);
    DailyQuestManager::RegisterEvent(DailyQuestManager::QuestEvent::SPEND_ENERGY, count, false);
}

void EnergyManager::ConsumeAllEnergy() {
    ConsumeEnergy(energy);
}

void EnergyManager::RecoverEnergy(int regen, bool hasLimit) {
    Recover(regen, hasLimit);
}

void EnergyManager::UpdateEnergy(int newEnergy) {
    energy = newEnergy;
    UpdateMenuDisplay();
    DataManager::SaveEnergy(energy);
}

void EnergyManager::UpdateMenuDisplay() {
    if (EnergySystemMenu::instance) EnergySystemMenu::instance->SetEnergyText();
}

int EnergyManager::StoredCount() const {
    return DataManager::GetEnergy();
}
void EnergyManager::StoreCount(int count) {
    DataManager::SaveEnergy(count);
}
platform::DateTime EnergyManager::StoredLastRegen() const {
    return DataManager::GetEnergyLastRegen();
}
void EnergyManager::StoreLastRegen(platform::DateTime time) {
    DataManager::SaveEnergyLastRegen(time);
}
void EnergyManager::DeleteLastRegen() {
    DataManager::DeleteEnergyLastRegen();
}
void EnergyManager::PlanFullNotif(double seconds) {
    NotificationManager::CreateEnergyFull(seconds);
}
void EnergyManager::CancelFullNotif() {
    NotificationManager::CancelEnergyFull();
}
void EnergyManager::Log(const std::string& line) {
    engine::Log::Info(line);
}
