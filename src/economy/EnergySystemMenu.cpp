/*
 * Shows the player's energy and drives the countdown to the next point, reading the EnergyManager
 * singleton and leaving the rules and wording to CounterDisplay. Start sets the panel's visibility
 * once and writes the count, while Update runs the countdown. CheckEnergy reloads the cooldown
 * timer that Update hands to the same helper.
 */
#include "economy/EnergySystemMenu.h"

#include "core/settings/GlobalSettings.h"
#include "economy/CounterDisplay.h"
#include "economy/EnergyManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

engine::NewestInstance<EnergySystemMenu> EnergySystemMenu::instance;

void EnergySystemMenu::Awake() {
    instance.Claim(this);
}

void EnergySystemMenu::Start() {
    if (energyPanel) energyPanel->SetActive(GlobalSettings::energyOn());
    SetEnergyText();
}

void EnergySystemMenu::Update() {
    const EnergyManager* manager = EnergyManager::instance.get();
    // Without a manager the energy counts as 0 and Tick receives a null pointer.
    CounterDisplay::Tick(manager, manager ? manager->energy : 0, countdownPanel.get(),
                         regenCountdownText.get(), checkEnergyCooldownTimer);
}

void EnergySystemMenu::SetEnergyText() {
    const EnergyManager* manager = EnergyManager::instance.get();
    if (!manager || !energyText) return;
    energyText->SetText(CounterDisplay::CountText(manager->energy, !manager->usesEnergy));
}

void EnergySystemMenu::CheckEnergy() {
    const EnergyManager* manager = EnergyManager::instance.get();
    if (CounterDisplay::CheckDue(manager, manager ? manager->energy : 0, "Unable to check energy."))
        checkEnergyCooldownTimer = checkEnergyCooldownDuration;
}
