/*
 * Supplies RegenCounter with the ticket count, its save functions and its notifications, and
 * forwards spending and recovery to it. Changes end in the widget, which reads the count back from
 * here.
 */
#include "economy/SkipTicketSystem.h"

#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "economy/SkipTicketMenu.h"
#include "services/NotificationManager.h"

engine::FirstInstance<SkipTicketSystem> SkipTicketSystem::instance;

namespace {
// Registered during static initialisation, but the callback looks the instance up when it runs, so
// it may be called with no system alive.
const bool kReloadRegistered = SavedStateReload::Register("SkipTicketSystem", [] {
    if (SkipTicketSystem::instance) SkipTicketSystem::instance->UpdateTickets(DataManager::GetTicket());
});
}  // namespace

void SkipTicketSystem::Awake() {
    instance.Keep(this);
}

void SkipTicketSystem::OnEnable() {
    WatchResume();
}

void SkipTicketSystem::OnDisable() {
    UnwatchResume();
}

void SkipTicketSystem::Start() {
    // Only the kept instance drives the counter; a duplicate component would otherwise regenerate
    // tickets as well.
    if (instance.get() == this) StartCounter();
}

void SkipTicketSystem::Update() {
    if (instance.get() == this) UpdateCounter();
}

void SkipTicketSystem::ConsumeTicket(int count) {
    Spend(count);
}

void SkipTicketSystem::RecoverTicket(int regen, bool hasLimit) {
    Recover(regen, hasLimit);
}

void SkipTicketSystem::UpdateTickets(int newTickets) {
    // Set before the redraw, because the widget reads this field.
    ticket = newTickets;
    UpdateMenuDisplay();
    DataManager::SaveTicket(ticket);
}

void SkipTicketSystem::UpdateMenuDisplay() {
    if (SkipTicketMenu::instance) SkipTicketMenu::instance->SetTicketText();
}

const RegenCounter::Storage& SkipTicketSystem::Stored() const {
    // Static because a reference to it is returned and must outlive the call.
    static const Storage storage{&DataManager::GetTicket,
                                 &DataManager::SaveTicket,
                                 &DataManager::GetTicketLastRegen,
                                 &DataManager::SaveTicketLastRegen,
                                 &DataManager::DeleteTicketLastRegen,
                                 &NotificationManager::CreateTicketFull,
                                 &NotificationManager::CancelTicketsFull,
                                 false};
    return storage;
}
