#include "progression/DailyQuestManager.h"

#include <climits>
#include <cstdlib>

#include "engine/core/StaticState.h"
#include "hub/StageInfo.h"
#include "player/Player.h"
#include "player/team/PlayerCharacterContainer.h"
#include "player/team/PlayerPackage.h"

engine::FirstInstance<DailyQuestManager> DailyQuestManager::instance;

void DailyQuestManager::Awake() {
    instance.Keep(this);
}
int DailyQuestManager::temporarySpentGold = 0;

namespace {
const bool kResetRegistered =
    engine::StaticState::Register("DailyQuestManager", [] { DailyQuestManager::ResetStatics(); });
// The quests hear every rank's reports for the whole process; the manager of the moment takes them.
const ProgressEvents::QuestReport::Id kJoined = ProgressEvents::Quests().Add(&DailyQuestManager::Handle);
}  // namespace

bool DailyQuestManager::isUnlocked() const {
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

void DailyQuestManager::RegisterEvent(QuestEvent questEvent, int value, bool replacement) {
    ProgressEvents::ReportQuest(questEvent, value, replacement);
}

void DailyQuestManager::Handle(QuestEvent questEvent, int value, bool replacement) {
    (void)kJoined;
    if (!instance || !instance->isUnlocked()) return;
    instance->OnEvent.Invoke(questEvent, value, replacement);
}

void DailyQuestManager::SpendGold(int count, bool isTemporary) {
    int magnitude = count == INT_MIN ? INT_MAX : std::abs(count);
    if (isTemporary)
        temporarySpentGold += magnitude;
    else
        RegisterEvent(QuestEvent::SPEND_GOLD, magnitude, false);
}

void DailyQuestManager::OnInventorySave() {
    RegisterEvent(QuestEvent::SPEND_GOLD, temporarySpentGold, false);
    temporarySpentGold = 0;
}

void DailyQuestManager::ResetStatics() {
    temporarySpentGold = 0;
}

void DailyQuestManager::RegisterUsedCharacterType() {
    const PlayerCharacterContainer* team = PlayerCharacterContainer::instance.get();
    if (!team || team->playerPackageInstances.empty()) return;
    const PlayerPackage* first = team->playerPackageInstances.front().get();
    const Player* player = first ? first->player.get() : nullptr;
    if (!player) return;
    switch (player->element) {
        case WeaknessTriangle::Element::ROCK:
            RegisterEvent(QuestEvent::USE_POWER_CHARACTER, 1, false);
            break;
        case WeaknessTriangle::Element::PAPER:
            RegisterEvent(QuestEvent::USE_SPEED_CHARACTER, 1, false);
            break;
        case WeaknessTriangle::Element::SCISSORS:
            RegisterEvent(QuestEvent::USE_TECH_CHARACTER, 1, false);
            break;
    }
}
