/*
 * Carries out developer actions on the save, the inventory and the running stage. Update polls the
 * chords each frame and invokes the event of each one that fires; the same action methods are also
 * listed by name in the class's method table, which is how the cheat data checks its action names.
 * Actions that need a live object, such as the player, the stage or the inventory, look it up on
 * each call and do nothing when there is none. Save actions go directly to DataManager.
 */
#include "devtools/CheatMenu.h"

#include "combat/fighter/Character.h"
#include "combat/fighter/KlonderInPlay.h"
#include "combat/vitals/Vital.h"
#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/util/Log.h"
#include "flow/GameManager.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "platform/DateTime.h"
#include "progression/DailyQuestManager.h"
#include "stage/Stage.h"
#include "tutorial/VariableManager.h"

engine::FirstInstance<CheatMenu> CheatMenu::instance;

void CheatMenu::Awake() {
    instance.Keep(this);
}

// Order matters. With {LeftShift, C}, holding LeftShift and then pressing C fires; holding C and
// then pressing LeftShift does not. GetKeyDown covers only the frame of the press, so holding the
// chord does not repeat it. Other held keys are not looked at, so a chord of C alone fires here as
// well.
bool CheatMenu::ChordFires(const std::vector<engine::KeyCode>& keyCodes) {
    if (keyCodes.empty()) return false;
    for (std::size_t i = 0; i + 1 < keyCodes.size(); ++i)
        if (!engine::Input::GetKey(keyCodes[i])) return false;
    return engine::Input::GetKeyDown(keyCodes.back());
}

void CheatMenu::Update() {
    for (HotKeyAction& action : hotKeyActions)
        if (action.actionEvent.GetPersistentEventCount() + action.actionEvent.listenerCount() > 0 &&
            ChordFires(action.keyCodes))
            action.actionEvent.Invoke();
}

void CheatMenu::OnShowButtonClick() {
    // Each reference is tested separately, so a menu with only some of its objects assigned still
    // switches the rest.
    if (showButton) showButton->SetActive(false);
    if (hideButton) hideButton->SetActive(true);
    if (scrollview) scrollview->SetActive(true);
}

void CheatMenu::OnHideButtonClick() {
    if (hideButton) hideButton->SetActive(false);
    if (showButton) showButton->SetActive(true);
    if (scrollview) scrollview->SetActive(false);
}

void CheatMenu::ReadyBurst() {
    Character* player = KlonderInPlay::Get();
    if (!player) return;
    // The total is passed for both values, so the energy ends up full whatever it held before.
    if (Vital* energy = player->GetEnergyVital()) energy->Init(energy->total, energy->total);
}

void CheatMenu::HealPlayer() {
    // Its start set-up again: level, full HP for that level, attack speed.
    if (Character* player = KlonderInPlay::Get()) player->Start();
}

void CheatMenu::KillEnemies() {
    GameManager::KillAllEnemies();
}

void CheatMenu::CompleteStage() {
    if (Stage* stage = Stage::instance.get()) stage->CheckComplete();
}

void CheatMenu::ResetGame() {
    DataManager::DeleteAllData();
}

void CheatMenu::ResetAds() {
    DataManager::DeleteAreaAdWatchStart();
}

void CheatMenu::DeleteCharacterData() {
    // The ids to delete come from the roster, so without a character manager there is nothing to
    // go through, and the log says so.
    CharacterManager* roster = CharacterManager::instance.get();
    if (!roster) {
        engine::Log::Warning("CheatMenu: no character manager; no character data deleted");
        return;
    }
    for (const CharacterSelectData* klonder : roster->characters)
        if (klonder) DataManager::DeleteCharacterData(klonder->data.id);
    engine::Log::Info("Character data deleted.");
}

void CheatMenu::DeleteDailyQuestFeature() {
    DataManager::DeleteDQFeatureUnlock();
    engine::Log::Info("Daily Quest data deleted.");
}

void CheatMenu::MoveDailyQuestStart() {
    // Reads the stored start and writes it back one day earlier, so the effect adds up: three
    // calls move it three days.
    DataManager::SaveDailyQuestStart(DataManager::GetDailyQuestStart().AddDays(-1));
}

void CheatMenu::DeleteDailyQuestStart() {
    DataManager::DeleteDailyQuestStart();
}

void CheatMenu::DeleteDailyQuestData() {
    // Clears the records, the progress of each slot from 0 to SLOT_COUNT - 1, and the start time.
    // The feature unlock is stored separately and stays; DeleteDailyQuestFeature removes that.
    DataManager::DeleteDailyQuestRecords();
    for (int slot = 0; slot < DailyQuestManager::SLOT_COUNT; ++slot)
        DataManager::DeleteDailyQuestProgress(slot);
    DataManager::DeleteDailyQuestStart();
    engine::Log::Info("Daily Quest data deleted.");
}

void CheatMenu::DeleteEnergyData() {
    DataManager::DeleteEnergyData();
}

void CheatMenu::DeleteEnergyCooldownData() {
    DataManager::DeleteEnergyData();
}

void CheatMenu::DeleteAutolootCooldownData() {
    DataManager::DeleteAutoLootCoolDown();
}

void CheatMenu::DeleteStartTime() {
    DataManager::DeleteAutoLootStart();
}

void CheatMenu::DeleteAutolootUnlockedItems() {
    DataManager::DeleteLootableItemIndexes();
}

void CheatMenu::DeleteVariables() {
    Tutorial::VariableManager* variables = Tutorial::VariableManager::instance.get();
    if (!variables) return;
    // Only variables the manager currently lists are deleted, because its list supplies the keys.
    for (const Variable& v : variables->variables) DataManager::DeleteVariables(v);
}

void CheatMenu::ResetJar() {
    DataManager::DeleteFreeLootJarAcceptTime();
}

void CheatMenu::AddCoins() {
    if (Inventory* inventory = Inventory::instance.get()) inventory->AddCoins(1000, false);
}

void CheatMenu::AddGems() {
    if (Inventory* inventory = Inventory::instance.get()) inventory->AddGem(1000, false);
}

void CheatMenu::RemoveCoins() {
    // No floor: the count may go below zero.
    if (Inventory* inventory = Inventory::instance.get()) inventory->ConsumeCoin(100000, false);
}

void CheatMenu::RemoveGems() {
    if (Inventory* inventory = Inventory::instance.get()) inventory->ConsumeGem(100000, false);
}
