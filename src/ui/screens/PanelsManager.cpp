/*
 * Passes static show, close and shown calls on to operations that menus have registered in a table
 * indexed by Menu. Lookups go through Find, so a menu without a live owner is skipped, as is an
 * operation left empty. The named screen functions are fixed sequences on top of this: they close
 * a set of menus first and then show at most one.
 */
#include "ui/screens/PanelsManager.h"

#include <array>
#include <initializer_list>

#include "core/events/ProgressEvents.h"
#include "engine/core/StaticState.h"

namespace {

// The owner reference decides whether the operations may still run, since they can capture objects
// that end with it.
struct Entry {
    engine::Ref<engine::Component> owner;
    PanelsManager::MenuOps ops;
};

std::array<Entry, static_cast<std::size_t>(PanelsManager::Menu::COUNT)>& Menus() {
    static std::array<Entry, static_cast<std::size_t>(PanelsManager::Menu::COUNT)> menus;
    return menus;
}

const bool kResetRegistered =
    engine::StaticState::Register("PanelsManager", [] { PanelsManager::ResetStatics(); });

// The live registration of a menu, or null.
const PanelsManager::MenuOps* Find(PanelsManager::Menu menu) {
    auto index = static_cast<std::size_t>(menu);
    // Rejects COUNT, which is a size and not a menu, before it can index past the table.
    if (index >= Menus().size()) return nullptr;
    const Entry& e = Menus()[index];
    return e.owner ? &e.ops : nullptr;
}

void CloseEach(std::initializer_list<PanelsManager::Menu> menus) {
    for (PanelsManager::Menu m : menus) PanelsManager::Close(m);
}

}  // namespace

void PanelsManager::RegisterMenu(Menu menu, engine::Component* owner, MenuOps ops) {
    auto index = static_cast<std::size_t>(menu);
    if (index >= Menus().size() || !owner) return;
    // The earlier owner is not told, and its close operation is not run.
    Menus()[index] = {owner, std::move(ops)};
}

void PanelsManager::UnregisterMenu(Menu menu, const engine::Component* owner) {
    auto index = static_cast<std::size_t>(menu);
    // Protects a newer registration: if B has replaced A, a late call from A no longer matches and
    // B's entry stays.
    if (index >= Menus().size() || Menus()[index].owner.get() != owner) return;
    Menus()[index] = {};
}

bool PanelsManager::IsRegistered(Menu menu) {
    return Find(menu) != nullptr;
}

void PanelsManager::ResetStatics() {
    Menus().fill({});
}

// The operation is copied first: it may register or unregister menus itself.
void PanelsManager::Show(Menu menu) {
    if (const MenuOps* ops = Find(menu); ops && ops->show) std::function<void()>(ops->show)();
}

void PanelsManager::Close(Menu menu) {
    if (const MenuOps* ops = Find(menu); ops && ops->close) std::function<void()>(ops->close)();
}

bool PanelsManager::IsShown(Menu menu) {
    const MenuOps* ops = Find(menu);
    return ops && ops->isShown && ops->isShown();
}

void PanelsManager::CloseAllMenus() {
    // The chapters panel, stage info, team picker and second pet menu are not in this list, so
    // they keep their state.
    CloseEach({Menu::PLAY, Menu::PREMIUM_SHOP, Menu::TOKEN_SHOP, Menu::CHARACTER_SCREEN, Menu::DAILY_QUEST,
               Menu::ACHIEVEMENT, Menu::PET, Menu::SETTINGS});
}

void PanelsManager::ShowSettingsScreen() {
    // The settings are in the closed set themselves, so when already open they are closed and then
    // shown again. The other screens opened after CloseAllMenus behave the same way.
    CloseAllMenus();
    Show(Menu::SETTINGS);
}

void PanelsManager::ShowCurrentStageScreen() {
    CloseAllMenus();
    Show(Menu::PLAY);
}

void PanelsManager::ShowCharacterScreen() {
    CloseAllMenus();
    Show(Menu::CHARACTER_SCREEN);
}

void PanelsManager::ShowTokenShop() {
    CloseAllMenus();
    Show(Menu::TOKEN_SHOP);
}

void PanelsManager::ShowPremiumShop() {
    CloseAllMenus();
    Show(Menu::PREMIUM_SHOP);
}

void PanelsManager::ShowPetScreen() {
    CloseAllMenus();
    Show(Menu::PET);
}

void PanelsManager::ShowDispatchMenu() {
    CloseAllMenus();
}

void PanelsManager::ShowDailyQuest() {
    Close(Menu::PLAY);
    // Reported even when no daily quest menu is registered, in which case the Show below does
    // nothing.
    ProgressEvents::ReportQuest(QuestEvent::ACCESS_DAILY_QUEST, 1, false);
    Show(Menu::DAILY_QUEST);
}

void PanelsManager::ShowStageScreen() {
    // The play panel and the settings are left alone here, unlike in CloseAllMenus.
    CloseEach({Menu::CHARACTER_SCREEN, Menu::PREMIUM_SHOP, Menu::TOKEN_SHOP, Menu::DAILY_QUEST,
               Menu::ACHIEVEMENT, Menu::PET});
    Show(Menu::STAGE_INFO);
}

void PanelsManager::ShowTeamSelectScreen() {
    CloseEach({Menu::CHARACTER_SCREEN, Menu::PREMIUM_SHOP, Menu::TOKEN_SHOP, Menu::DAILY_QUEST,
               Menu::ACHIEVEMENT, Menu::PET, Menu::SETTINGS, Menu::CATS});
}

void PanelsManager::HideCurrentStageScreen() {
    Close(Menu::PLAY);
}

bool PanelsManager::HasVisibleMenu() {
    // Stops at the first menu that is shown. An unregistered menu, or one without an isShown
    // operation, counts as hidden.
    for (Menu m : {Menu::PREMIUM_SHOP, Menu::TOKEN_SHOP, Menu::TEAM_SELECT, Menu::STAGE_INFO,
                   Menu::DAILY_QUEST, Menu::CATS})
        if (IsShown(m)) return true;
    return false;
}
