#pragma once

#include "core/events/ProgressEvents.h"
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
    // The quest events (stored values), declared with the reports any rank makes.
    using QuestEvent = ::QuestEvent;
    static const char* QuestEventName(QuestEvent questEvent) { return ::QuestEventName(questEvent); }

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

    // Hands the event to every listening quest (through ProgressEvents::ReportQuest, as every rank
    // reports); never fails.
    static void RegisterEvent(QuestEvent questEvent, int value, bool replacement);
    // ProgressEvents' listener, joined at load: to the current quests while unlocked.
    static void Handle(QuestEvent questEvent, int value, bool replacement);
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
