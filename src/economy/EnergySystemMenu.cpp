#include "economy/EnergySystemMenu.h"

#include "core/settings/GlobalSettings.h"
#include "economy/CounterDisplay.h"
#include "economy/EnergyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

engine::NewestInstance<EnergySystemMenu> EnergySystemMenu::instance;

void EnergySystemMenu::Awake() {
    instance.Claim(this);
}

void EnergySystemMenu::Start() {
    if (energyPanel) energyPanel->SetActive(GlobalSettings::energyOn());
    SetEnergyText();
}

void EnergySystemMenu::Update() {
    if (EnergyManager* manager = EnergyManager::instance.get())
        CounterDisplay::ShowCountdown(manager->energy, manager->timerSec(), countdownPanel.get(),
                                      regenCountdownText.get());
    if (checkEnergyCooldownTimer > 0) checkEnergyCooldownTimer -= engine::Time::deltaTime();
}

void EnergySystemMenu::SetEnergyText() {
    const EnergyManager* manager = EnergyManager::instance.get();
    if (!manager || !energyText) return;
    energyText->SetText(CounterDisplay::CountText(manager->energy, !manager->usesEnergy));
}

void EnergySystemMenu::CheckEnergy() {
    if (!platform::Platform::Device().IsOnline()) {
        engine::Log::Error("Unable to check energy.");
        return;
    }
    const EnergyManager* manager = EnergyManager::instance.get();
    if (manager && manager->timerSec() <= 0 && manager->energy < EnergyManager::MAX_ENERGY)
        checkEnergyCooldownTimer = checkEnergyCooldownDuration;
}
