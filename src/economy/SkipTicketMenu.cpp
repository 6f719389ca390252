/*
 * Shows the ticket count and the regeneration countdown of SkipTicketSystem. The count text
 * changes only when SetTicketText is called, at Start and by the system after a change, while the
 * countdown is driven every frame from Update. CounterDisplay does the formatting and the due
 * test.
 */
#include "economy/SkipTicketMenu.h"

#include "core/settings/GlobalSettings.h"
#include "economy/CounterDisplay.h"
#include "economy/EnergyManager.h"
#include "economy/SkipTicketSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "progression/AutoLootManager.h"

engine::NewestInstance<SkipTicketMenu> SkipTicketMenu::instance;

void SkipTicketMenu::Awake() {
    instance.Claim(this);
}

void SkipTicketMenu::Start() {
    if (skipTicketPlaceHolder) skipTicketPlaceHolder->SetActive(!GlobalSettings::energyOn());
    if (skipTicketPanel) skipTicketPanel->SetActive(AutoLootManager::FeatureUnlocked());
    SetTicketText();
}

void SkipTicketMenu::Update() {
    const SkipTicketSystem* tickets = SkipTicketSystem::instance.get();
    // Without a ticket system the count is passed as 0, so the null pointer is not read here.
    CounterDisplay::Tick(tickets, tickets ? tickets->ticket : 0, countdownPanel.get(),
                         regenCountdownText.get(), checkTicketCooldownTimer);
}

void SkipTicketMenu::SetTicketText() {
    const SkipTicketSystem* tickets = SkipTicketSystem::instance.get();
    if (!tickets || !ticketText) return;
    // The ticket widget follows the energy switch.
    const bool unlimited = EnergyManager::instance && !EnergyManager::instance->usesEnergy;
    ticketText->SetText(CounterDisplay::CountText(tickets->ticket, unlimited));
}

void SkipTicketMenu::CheckTicket() {
    const SkipTicketSystem* tickets = SkipTicketSystem::instance.get();
    // The cooldown starts only when CheckDue reports true; otherwise the timer keeps its value.
    if (CounterDisplay::CheckDue(tickets, tickets ? tickets->ticket : 0, "Unable to check ticket."))
        checkTicketCooldownTimer = checkTicketCooldownDuration;
}
