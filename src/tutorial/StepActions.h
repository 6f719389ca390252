#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/util/Math.h"
#include "player/UnlockablePlayerMoves.h"
#include "tutorial/TutorialEvent.h"

class CharacterSelectData;
class DailyQuest;
class EnemyController;
class InventoryItem;
class StageInfo;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The tutorial's steps that change one thing in the game. Each does nothing when what it acts on
// is missing (no current klonder, no stage, no inventory, no battle screen).
namespace Tutorial {

// Freezes or frees the fighters: the enemies at once, the current klonder 0.1 s later (so that a
// tap that started the step does not reach it).
class CharacterControllerEvent : public Event {
public:
    bool setHasControl = true;
    bool usesPlayerController = true;
    bool targetAllEnemies = false;
    std::vector<engine::Ref<EnemyController>> enemyControllers;

    void Activate() override;
    void SetPlayerController();
    KLONDERS_METHODS(CharacterControllerEvent, Event,
                     {"SetPlayerController", &CharacterControllerEvent::SetPlayerController})
};

// Unlocks a klonder of the roster; one already unlocked keeps its level.
class CharacterUnlocker : public Event {
public:
    CharacterSelectData* unlockedData = nullptr;
    void Activate() override;
};

class DailyQuestUnlocker : public Event {
public:
    std::vector<const DailyQuest*> dailyQuests;
    void Activate() override;
};

// Grants `count` of an item, or first spends `exchangeCount` of another (the count may go below
// zero: the step does not check the balance). Temporary changes wait for an InventorySaveEvent.
// Without an inventory yet it tries again 0.5 s later, at most five times.
class InventoryItemChangeEvent : public Event {
public:
    enum class ChangeType { ADD = 0, ECHANGE = 1 };
    InventoryItem* item = nullptr;
    ChangeType changeType = ChangeType::ADD;
    int count = 0;
    InventoryItem* exchangeWith = nullptr;
    int exchangeCount = 0;
    bool isTemporary = false;
    int retry = 0;

    void Activate() override;
};

// Writes every item record; the gold of temporary changes is reported to the quests then.
class InventorySaveEvent : public Event {
public:
    void Activate() override;
};

// Plays a stage's difficulty, with the chosen klonders or with `changeCharacter` alone.
class PlayLevelEvent : public Event {
public:
    StageInfo* stageToPlay = nullptr;
    int difficulty = 0;
    CharacterSelectData* changeCharacter = nullptr;
    void Activate() override;
};

// Fills the current klonder's burst energy and opens the burst button.
class ReadyBurstEvent : public Event {
public:
    void Activate() override;
};

class SceneChangeEvent : public Event {
public:
    std::string sceneName;
    void Activate() override;
};

// Shows or hides an object after `delay` seconds (a delay of 0 acts on the next pass).
class SetActiveObjectEvent : public Event {
public:
    engine::Ref<engine::GameObject> targetObject;
    bool setActive = true;
    float delay = 0.0f;

    void Activate() override;
    void SetActive();
    KLONDERS_METHODS(SetActiveObjectEvent, Event, {"SetActive", &SetActiveObjectEvent::SetActive})
};

// The current klonder's control permissions.
class SetAbleMovementEvent : public Event {
public:
    bool jumpEnabled = true, chargeEnabled = true, dashAttackEnabled = true, dashEnabled = true,
         moveEnabled = true, blockEnabled = true, attackEnabled = true, resbakEnabled = true;
    void Activate() override;
};

// UI input on or off.
class SetEventSystemControl : public Event {
public:
    bool hasControl = true;
    void Activate() override;
};

class SetPreferenceEvent : public Event {
public:
    enum class PreferenceType { STRING = 0, INT = 1, FLOAT = 2 };
    std::string key;
    PreferenceType type = PreferenceType::STRING;
    std::string sValue;
    int iValue = 0;
    float fValue = 0.0f;
    void Activate() override;
};

class StageTimerEvent : public Event {
public:
    bool toPause = true;
    void Activate() override;
};

// Sends the current klonder running to a point.
class DestinationSetterEvent : public Event {
public:
    engine::Vector2 targetPoint;
    void Activate() override;
};

class StopMovementEvent : public Event {
public:
    void Activate() override;
};

// Invulnerability for the current klonder; a longer running timer stays.
class SetInvulnerableEvent : public Event {
public:
    float invulnerableDuration = 1.0f;
    void Activate() override;
};

}  // namespace Tutorial

// Unlocks (or locks) one move of the klonders: "MOVE" + its name is stored (or deleted).
class MoveUnlockEvent : public Tutorial::Event {
public:
    UnlockablePlayerMovesName moveName = UnlockablePlayerMovesName::DASH_ATTACK;
    bool unlock = true;
    void Activate() override;
};

// Rebuilds the quick-loot tables, so the items of klonders unlocked meanwhile gain their weight.
class AutoLootItemUnlockEvent : public Tutorial::Event {
public:
    void Activate() override;
};

// The presence keys "QUICKLOOTUNLOCK" and "QUESTDAILY_UNLOCK"; the features themselves open
// through their gate stages.
class AutolootFeatureUnlockEvent : public Tutorial::Event {
public:
    void Activate() override;
};
class DailyQuestFeatureUnlockEvent : public Tutorial::Event {
public:
    void Activate() override;
};
