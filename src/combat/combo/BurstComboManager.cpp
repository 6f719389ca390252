#include "combat/combo/BurstComboManager.h"

#include "combat/combo/BurstComboDisplay.h"
#include "engine/core/Time.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"

void BurstComboManager::RegisterCombo(int count) {
    BurstComboManager* manager = instance.get();
    if (!manager) return;
    manager->previousCombo = manager->currentCombo;
    manager->currentCombo += count;
    manager->comboTimer = manager->comboExpiration;
    if (manager->burstComboDisplay)
        manager->burstComboDisplay->ShowBurstDamage(manager->currentCombo, manager->previousCombo);
}

void BurstComboManager::EndCombo() {
    previousCombo = 0;
    currentCombo = 0;
    if (burstComboDisplay) burstComboDisplay->OnEnd();
}

void BurstComboManager::Awake() {
    instance.Claim(this);
}

void BurstComboManager::Update() {
    PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    player = team ? team->currentPlayer.get() : nullptr;
    if (comboTimer > 0) {
        comboTimer -= engine::Time::deltaTime();
        if (comboTimer <= 0) EndCombo();
    }
}
