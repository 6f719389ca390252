#include "economy/SkipTicketSystem.h"

#include "core/save/DataManager.h"
#include "core/save/SavedStateReload.h"
#include "economy/SkipTicketMenu.h"
#include "platform/Platform.h"
#include "services/NotificationManager.h"

engine::FirstInstance<SkipTicketSystem> SkipTicketSystem::instance;

namespace {
const bool kReloadRegistered = SavedStateReload::Register("SkipTicketSystem", [] {
    if (SkipTicketSystem::instance) SkipTicketSystem::instance->UpdateTickets(DataManager::GetTicket());
});
}  // namespace

void SkipTicketSystem::Awake() {
    instance.Keep(this);
}

void SkipTicketSystem::OnEnable() {
    platform::Platform::Device().ApplicationPause.Add(
        [this](bool paused) {
            if (!paused && instance.get() == this) ReloadClock();
        },
        this);
}

void SkipTicketSystem::OnDisable() {
    platform::Platform::Device().ApplicationPause.RemoveTag(this);
}

void SkipTicketSystem::Start() {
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
    ticket = newTickets;
    UpdateMenuDisplay();
    DataManager::SaveTicket(ticket);
}

void SkipTicketSystem::UpdateMenuDisplay() {
    if (SkipTicketMenu::instance) SkipTicketMenu::instance->SetTicketText();
}

int SkipTicketSystem::StoredCount() const {
    return DataManager::GetTicket();
}
void SkipTicketSystem::StoreCount(int count) {
    DataManager::SaveTicket(count);
}
platform::DateTime SkipTicketSystem::StoredLastRegen() const {
    return DataManager::GetTicketLastRegen();
}
void SkipTicketSystem::StoreLastRegen(platform::DateTime time) {
    DataManager::SaveTicketLastRegen(time);
}
void SkipTicketSystem::DeleteLastRegen() {
    DataManager::DeleteTicketLastRegen();
}
void SkipTicketSystem::PlanFullNotif(double seconds) {
    NotificationManager::CreateTicketFull(seconds);
}
void SkipTicketSystem::CancelFullNotif() {
    NotificationManager::CancelTicketsFull();
}
