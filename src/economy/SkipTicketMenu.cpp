#include "economy/SkipTicketMenu.h"

#include "core/settings/GlobalSettings.h"
#include "economy/CounterDisplay.h"
#include "economy/EnergyManager.h"
#include "economy/SkipTicketSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"

engine::NewestInstance<SkipTicketMenu> SkipTicketMenu::instance;

namespace {
// Temporary, until the auto-loot manager answers featureUnlocked: its stored unlock key.
bool QuickLootUnlocked() {
    return platform::Platform::Store().HasKey("QUICKLOOTUNLOCK");
}
}  // namespace

void SkipTicketMenu::Awake() {
    instance.Claim(this);
}

void SkipTicketMenu::Start() {
    if (skipTicketPlaceHolder) skipTicketPlaceHolder->SetActive(!GlobalSettings::energyOn());
    if (skipTicketPanel) skipTicketPanel->SetActive(QuickLootUnlocked());
    SetTicketText();
}

void SkipTicketMenu::Update() {
    if (SkipTicketSystem* tickets = SkipTicketSystem::instance.get())
        CounterDisplay::ShowCountdown(tickets->ticket, tickets->timerSec(), countdownPanel.get(),
                                      regenCountdownText.get());
    if (checkTicketCooldownTimer > 0) checkTicketCooldownTimer -= engine::Time::deltaTime();
}

void SkipTicketMenu::SetTicketText() {
    const SkipTicketSystem* tickets = SkipTicketSystem::instance.get();
    if (!tickets || !ticketText) return;
    // The ticket widget follows the energy switch.
    const bool unlimited = EnergyManager::instance && !EnergyManager::instance->usesEnergy;
    ticketText->SetText(CounterDisplay::CountText(tickets->ticket, unlimited));
}

void SkipTicketMenu::CheckTicket() {
    if (!platform::Platform::Device().IsOnline()) {
        engine::Log::Error("Unable to check ticket.");
        return;
    }
    const SkipTicketSystem* tickets = SkipTicketSystem::instance.get();
    if (tickets && tickets->timerSec() <= 0 && tickets->ticket < SkipTicketSystem::MAX_TICKET)
        checkTicketCooldownTimer = checkTicketCooldownDuration;
}
