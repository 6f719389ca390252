/*
 * Carries out tutorial steps that each change one part of the running game, such as fighter
 * control, inventory, stage, scene or stored preferences. Steps acting on the current klonder, the
 * stage or the battle screen look it up when they run, and finding nothing ends that part quietly;
 * the inventory change retries instead. Delayed steps go through Invoke with a method name, and
 * the later call reads the fields as they are by then. No condition is tested here: that happens
 * in TryActivate, before Activate.
 */
#include "tutorial/StepActions.h"

#include <algorithm>

#include "combat/fighter/CharacterAction.h"
#include "combat/fighter/MovementDestination.h"
#include "combat/vitals/Vital.h"
#include "core/items/Inventory.h"
#include "core/items/InventoryItem.h"
#include "core/save/DataManager.h"
#include "enemies/EnemyController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "flow/GameManager.h"
#include "flow/SceneLoaderMain.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "platform/KeyValueStore.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "player/PlayerMovement.h"
#include "player/input/PlayerController.h"
#include "player/team/PlayerCharacterContainer.h"
#include "progression/AutoLootManager.h"
#include "progression/DailyQuestManager.h"
#include "stage/BattleScreenMenu.h"
#include "stage/Stage.h"
#include "ui/screens/EventSystemController.h"

namespace Tutorial {

namespace {
constexpr float kPlayerControlDelay = 0.1f;
constexpr float kInventoryRetryDelay = 0.5f;
constexpr int kInventoryRetries = 4;
}  // namespace

void CharacterControllerEvent::Activate() {
    if (usesPlayerController) Invoke("SetPlayerController", kPlayerControlDelay);
    if (targetAllEnemies) {
        // The list is rebuilt on each run, so enemies that appeared since the last one are
        // included and entries assigned beforehand are dropped.
        enemyControllers.clear();
        for (EnemyController* c : FindObjectsOfType<EnemyController>()) enemyControllers.emplace_back(c);
    }
    for (const engine::Ref<EnemyController>& c : enemyControllers)
        if (c) c->hasControl = setHasControl;
}

void CharacterControllerEvent::SetPlayerController() {
    // Looked up when the delay is over, so if the klonder was switched meanwhile, the new one is
    // affected.
    Player* player = PlayerCharacterContainer::Current();
    if (!player) return;
    if (PlayerController* controller = player->GetController()) controller->hasControl = setHasControl;
    // Idle is called whether control is given or taken, and also when there is no controller.
    if (player->movement) player->movement->Idle();
}

void CharacterUnlocker::Activate() {
    // Unlocking again would put the klonder back to its starting level.
    if (unlockedData && !unlockedData->data.unlocked) unlockedData->Unlock();
}

void DailyQuestUnlocker::Activate() {
    DailyQuestManager* manager = DailyQuestManager::instance.get();
    if (!manager) return;
    for (const DailyQuest* quest : dailyQuests) manager->TryUnlockDQ(quest);
}

void InventoryItemChangeEvent::Activate() {
    Inventory* inventory = Inventory::instance.get();
    if (!inventory) {
        // retry starts at 0 and the test is <=, so the values 0 to 4 each schedule one more
        // attempt, about 2.5 s in all; after that the change is dropped.
        if (retry <= kInventoryRetries) {
            ++retry;
            // The retry calls Activate and not TryActivate, so the step's conditions are not
            // tested a second time.
            Invoke("Activate", kInventoryRetryDelay);
        }
        return;
    }
    // The price is a negative AddItem: an exchangeCount of 50 adds -50. It is taken before the
    // check on item, so an exchange without an item only takes the price.
    if (changeType == ChangeType::ECHANGE && exchangeWith)
        inventory->AddItem(exchangeWith, -exchangeCount, isTemporary, false);
    if (!item) return;
    inventory->AddItem(item, count, isTemporary, false);
    if (item->currencyType == InventoryItem::CurrencyType::SCRIPTED) item->ActivateScript(count);
}

void InventorySaveEvent::Activate() {
    if (Inventory* inventory = Inventory::instance.get()) inventory->SaveInventory();
}

void PlayLevelEvent::Activate() {
    if (!stageToPlay) return;
    // The instance has to exist before selectedCharactersData is written through it, and stage,
    // difficulty and selection must all be in place before Play.
    GameManager::CreateInstance();
    GameManager::SetSelectedStageInfo(stageToPlay, difficulty);
    if (changeCharacter)
        GameManager::instance->selectedCharactersData = GameManager::MakeSelection(changeCharacter);
    stageToPlay->GetLevelInfoOfDifficulty(difficulty).Play();
}

void ReadyBurstEvent::Activate() {
    // The whole total is added rather than the missing part, which is enough to fill the energy
    // from any level of zero or more.
    if (Player* player = PlayerCharacterContainer::Current())
        if (player->energyVital) player->energyVital->Add(static_cast<float>(player->energyVital->total));
    // The flag is static and is set even without a battle screen; it comes before InitBurstButton
    // so the button is set up with the unlock in force.
    BattleScreenMenu::isBurstUnlock = true;
    if (BattleScreenMenu* menu = BattleScreenMenu::instance.get()) menu->InitBurstButton();
}

void SceneChangeEvent::Activate() {
    if (SceneLoaderMain* loader = SceneLoaderMain::instance.get())
        loader->LoadSceneAsync(sceneName, engine::LoadSceneMode::Single, true);
}

void SetActiveObjectEvent::Activate() {
    // A delay of 0 goes through Invoke as well, so targetObject and setActive are read only when
    // the call comes due.
    Invoke("SetActive", delay);
}

void SetActiveObjectEvent::SetActive() {
    if (targetObject) targetObject->SetActive(setActive);
}

void SetAbleMovementEvent::Activate() {
    Player* player = PlayerCharacterContainer::Current();
    PlayerController* c = player ? player->GetController() : nullptr;
    if (!c) return;
    // All eight permissions are overwritten together. A step meant to block one must carry the
    // wanted values of the other seven, since a field left at its default of true switches that
    // move back on.
    c->jumpEnabled = jumpEnabled;
    c->chargeEnabled = chargeEnabled;
    c->dashAttackEnabled = dashAttackEnabled;
    c->dashEnabled = dashEnabled;
    c->moveEnabled = moveEnabled;
    c->blockEnabled = blockEnabled;
    c->attackEnabled = attackEnabled;
    c->resbakEnabled = resbakEnabled;
}

void SetEventSystemControl::Activate() {
    if (hasControl)
        EventSystemController::Enable();
    else
        EventSystemController::Disable();
}

void SetPreferenceEvent::Activate() {
    platform::KeyValueStore& store = DataManager::Store();
    // Only the value field that matches type is read; values in the other two are ignored.
    switch (type) {
        case PreferenceType::STRING:
            store.SetString(key, sValue);
            break;
        case PreferenceType::INT:
            store.SetInt(key, iValue);
            break;
        case PreferenceType::FLOAT:
            store.SetFloat(key, fValue);
            break;
    }
}

void StageTimerEvent::Activate() {
    Stage* stage = Stage::instance.get();
    if (!stage) return;
    if (toPause)
        stage->PauseTimer();
    else
        stage->ContinueTimer();
}

void DestinationSetterEvent::Activate() {
    Player* player = PlayerCharacterContainer::Current();
    // targetPoint has no z, so the destination's z is fixed at 0.
    if (player && player->movement)
        player->movement->SetTargetMovementDestination({targetPoint.x, targetPoint.y, 0.0f},
                                                       MovementState::RUNNING);
}

void StopMovementEvent::Activate() {
    Player* player = PlayerCharacterContainer::Current();
    if (player && player->movement) player->movement->Idle();
}

void SetInvulnerableEvent::Activate() {
    Player* player = PlayerCharacterContainer::Current();
    if (player && player->action) player->action->SetInvulnerableTimer(invulnerableDuration);
}

}  // namespace Tutorial

void MoveUnlockEvent::Activate() {
    UnlockablePlayerMoveData* move = UnlockablePlayerMoveData::Of(moveName);
    // A name without move data changes nothing, whichever way unlock is set.
    if (!move) return;
    if (unlock)
        move->Unlock();
    else
        move->Lock();
}

void AutoLootItemUnlockEvent::Activate() {
    if (AutoLootManager* loot = AutoLootManager::instance.get()) loot->InitializeLootsGroup();
}

void AutolootFeatureUnlockEvent::Activate() {
    // This is a static call, so unlike the quick-loot rebuild above it needs no manager instance.
    DataManager::UnlockAutoLoot();
}

void DailyQuestFeatureUnlockEvent::Activate() {
    DataManager::UnlockDQFeature();
}
