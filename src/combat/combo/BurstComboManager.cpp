/*
 * Keeps the running total of the burst special. Each hit adds to the total, refills comboTimer and
 * passes the new and old totals to the display; Update drains the timer and, when it runs out,
 * clears the total and hides the display.
 */
#include "combat/combo/BurstComboManager.h"

#include "combat/combo/BurstComboDisplay.h"
#include "combat/fighter/Character.h"
#include "combat/fighter/KlonderInPlay.h"
#include "engine/core/Time.h"

void BurstComboManager::RegisterCombo(int count) {
    BurstComboManager* manager = instance.get();
    if (!manager) return;
    // Saved before the addition, because the display compares both totals to tell a newly entered
    // caption from one already showing.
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
    player = KlonderInPlay::Get();
    if (comboTimer > 0) {
        comboTimer -= engine::Time::deltaTime();
        if (comboTimer <= 0) EndCombo();
    }
}
