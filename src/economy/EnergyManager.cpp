/*
 * Holds the energy count and ties it to the save data, notifications, daily quests and the menu
 * widget. The base RegenCounter does the counting; this class hands it the count through Count and
 * the save and notification functions through Stored. Just the object held in instance starts and
 * updates the counter.
 */
#include "economy/EnergyManager.h"

#include "core/items/InventoryItem.h"
#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "economy/EnergySystemMenu.h"
#include "progression/DailyQuestManager.h"
#include "services/NotificationManager.h"

engine::FirstInstance<EnergyManager> EnergyManager::instance;

namespace {
// The constant exists to run the registration during static initialisation, before an instance is
// there, so the handler looks instance up when it is called.
const bool kReloadRegistered = SavedStateReload::Register("EnergyManager", [] {
    if (EnergyManager::instance) EnergyManager::instance->UpdateEnergy(DataManager::GetEnergy());
});
// Script 0 of a SCRIPTED item refills energy past the cap.
const InventoryItem::ScriptEvent::Id kScriptJoined =
    InventoryItem::ScriptRun().Add([](int scriptIndex, int count) {
        if (scriptIndex == 0 && EnergyManager::instance) EnergyManager::instance->RecoverEnergy(count, false);
    });
}  // namespace

void EnergyManager::Awake() {
    instance.Keep(this);
}

void EnergyManager::OnEnable() {
    WatchResume();
}

void EnergyManager::OnDisable() {
    UnwatchResume();
}

void EnergyManager::Start() {
    // A copy that is not the kept instance must not run a counter, as both would work on the same
    // saved energy.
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
    // Returns before the quest event too, so nothing is reported as spent while energy is off.
    if (!usesEnergy) return;
    Spend(count);
    DailyQuestManager::RegisterEvent(DailyQuestManager::QuestEvent::SPEND_ENERGY, count, false);
}

void EnergyManager::ConsumeAllEnergy() {
    // Passed by value, so the quest event still gets the full amount after Spend has lowered
    // energy.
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

const RegenCounter::Storage& EnergyManager::Stored() const {
    // Entries are matched by position and must follow the order of Storage's members; swapping two
    // functions of the same signature would still compile.
    static const Storage storage{&DataManager::GetEnergy,
                                 &DataManager::SaveEnergy,
                                 &DataManager::GetEnergyLastRegen,
                                 &DataManager::SaveEnergyLastRegen,
                                 &DataManager::DeleteEnergyLastRegen,
                                 &NotificationManager::CreateEnergyFull,
                                 &NotificationManager::CancelEnergyFull,
                                 true};
    return storage;
}
