#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstancePolicy.h"
#include "engine/core/Ref.h"

class StageInfo;

// Daily quests fed by events from every subsystem. Static entry points do nothing while no
// manager exists or while the gate stage is not cleared on EASY. The quest sets, slots and the
// screen come with the daily-quest menu; listeners join `OnEvent`.
class DailyQuestManager : public engine::Component {
public:
    // Stored values: keep them.
    enum class QuestEvent {
        COMPLETE_STAGE = 0,
        LEVEL_UP_CHARACTER = 1,
        SPEND_GOLD = 2,
        SPEND_ENERGY = 3,
        PURCHASE_ITEM = 4,
        LEVEL_UP_PET = 5,
        WATCH_AD = 6,
        PICK_UP_ITEM = 7,
        THROW_ENEMY = 8,
        DO_CHARGE_ATTACK = 9,
        DO_DASH_ATTACK = 10,
        DO_JUMP_ATTACK = 11,
        DO_SPECIAL_ATTACK = 12,
        KO_ENEMY_W_JUMP_ATTACK = 13,
        KO_ENEMY_W_CHARGE_ATTACK = 14,
        KO_ENEMY_W_DASH_ATTACK = 15,
        KO_ENEMY_W_WEAPON = 16,
        KO_ENEMY_W_GRAB_ATTACK = 17,
        CONSUME_STAMINA = 18,
        COMBO_COUNT = 19,
        DAMAGE_DEALT = 20,
        KO_ENEMY_POWER_TYPE = 21,
        KO_ENEMY_SPEED_TYPE = 22,
        KO_ENEMY_TECH_TYPE = 23,
        USE_POWER_CHARACTER = 24,
        USE_SPEED_CHARACTER = 25,
        USE_TECH_CHARACTER = 26,
        COMPLETE_STAGE_EASY = 27,
        COMPLETE_STAGE_MEDIUM = 28,
        COMPLETE_STAGE_HARD = 29,
        COMPLETE_DAILY_QUEST = 30,
        ACCESS_DAILY_QUEST = 31,
        QUICK_LOOT = 32,
    };
    static const char* QuestEventName(QuestEvent questEvent);

    static engine::FirstInstance<DailyQuestManager> instance;

    // The first one is kept across scenes; later copies destroy themselves.
    void Awake() override;

    // The gate stage: the feature is unlocked once its EASY record is completed.
    StageInfo* requiredCompleteStage = nullptr;
    // The current quests' records listen here (event, value, replacement).
    engine::Event<QuestEvent, int, bool> OnEvent;

    // Coins spent by temporary inventory changes, not yet reported.
    static int temporarySpentGold;

    bool isUnlocked() const;

    // Hands the event to every listening quest; never fails.
    static void RegisterEvent(QuestEvent questEvent, int value, bool replacement);
    // USE_POWER_CHARACTER, USE_SPEED_CHARACTER or USE_TECH_CHARACTER (value 1) by the element
    // (ROCK, PAPER, SCISSORS) of the stage team's first klonder; nothing without a team.
    static void RegisterUsedCharacterType();
    // The magnitude of count: reported at once, or kept for the next inventory save when temporary.
    static void SpendGold(int count, bool isTemporary);
    // Reports the running total and clears it.
    static void OnInventorySave();

    // Clears the static running total (the data wipe; registered with engine::StaticState).
    static void ResetStatics();
};
