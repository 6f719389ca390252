#include "progression/DailyQuestManager.h"

#include <climits>
#include <cstdlib>

#include "combat/team/PlayerCharacterContainer.h"
#include "combat/team/PlayerPackage.h"
#include "engine/core/StaticState.h"
#include "hub/StageInfo.h"
#include "player/Player.h"

engine::FirstInstance<DailyQuestManager> DailyQuestManager::instance;

void DailyQuestManager::Awake() {
    instance.Keep(this);
}
int DailyQuestManager::temporarySpentGold = 0;

namespace {
const bool kResetRegistered =
    engine::StaticState::Register("DailyQuestManager", [] { DailyQuestManager::ResetStatics(); });
}  // namespace

const char* DailyQuestManager::QuestEventName(QuestEvent e) {
    switch (e) {
        case QuestEvent::COMPLETE_STAGE:
            return "COMPLETE_STAGE";
        case QuestEvent::LEVEL_UP_CHARACTER:
            return "LEVEL_UP_CHARACTER";
        case QuestEvent::SPEND_GOLD:
            return "SPEND_GOLD";
        case QuestEvent::SPEND_ENERGY:
            return "SPEND_ENERGY";
        case QuestEvent::PURCHASE_ITEM:
            return "PURCHASE_ITEM";
        case QuestEvent::LEVEL_UP_PET:
            return "LEVEL_UP_PET";
        case QuestEvent::WATCH_AD:
            return "WATCH_AD";
        case QuestEvent::PICK_UP_ITEM:
            return "PICK_UP_ITEM";
        case QuestEvent::THROW_ENEMY:
            return "THROW_ENEMY";
        case QuestEvent::DO_CHARGE_ATTACK:
            return "DO_CHARGE_ATTACK";
        case QuestEvent::DO_DASH_ATTACK:
            return "DO_DASH_ATTACK";
        case QuestEvent::DO_JUMP_ATTACK:
            return "DO_JUMP_ATTACK";
        case QuestEvent::DO_SPECIAL_ATTACK:
            return "DO_SPECIAL_ATTACK";
        case QuestEvent::KO_ENEMY_W_JUMP_ATTACK:
            return "KO_ENEMY_W_JUMP_ATTACK";
        case QuestEvent::KO_ENEMY_W_CHARGE_ATTACK:
            return "KO_ENEMY_W_CHARGE_ATTACK";
        case QuestEvent::KO_ENEMY_W_DASH_ATTACK:
            return "KO_ENEMY_W_DASH_ATTACK";
        case QuestEvent::KO_ENEMY_W_WEAPON:
            return "KO_ENEMY_W_WEAPON";
        case QuestEvent::KO_ENEMY_W_GRAB_ATTACK:
            return "KO_ENEMY_W_GRAB_ATTACK";
        case QuestEvent::CONSUME_STAMINA:
            return "CONSUME_STAMINA";
        case QuestEvent::COMBO_COUNT:
            return "COMBO_COUNT";
        case QuestEvent::DAMAGE_DEALT:
            return "DAMAGE_DEALT";
        case QuestEvent::KO_ENEMY_POWER_TYPE:
            return "KO_ENEMY_POWER_TYPE";
        case QuestEvent::KO_ENEMY_SPEED_TYPE:
            return "KO_ENEMY_SPEED_TYPE";
        case QuestEvent::KO_ENEMY_TECH_TYPE:
            return "KO_ENEMY_TECH_TYPE";
        case QuestEvent::USE_POWER_CHARACTER:
            return "USE_POWER_CHARACTER";
        case QuestEvent::USE_SPEED_CHARACTER:
            return "USE_SPEED_CHARACTER";
        case QuestEvent::USE_TECH_CHARACTER:
            return "USE_TECH_CHARACTER";
        case QuestEvent::COMPLETE_STAGE_EASY:
            return "COMPLETE_STAGE_EASY";
        case QuestEvent::COMPLETE_STAGE_MEDIUM:
            return "COMPLETE_STAGE_MEDIUM";
        case QuestEvent::COMPLETE_STAGE_HARD:
            return "COMPLETE_STAGE_HARD";
        case QuestEvent::COMPLETE_DAILY_QUEST:
            return "COMPLETE_DAILY_QUEST";
        case QuestEvent::ACCESS_DAILY_QUEST:
            return "ACCESS_DAILY_QUEST";
        case QuestEvent::QUICK_LOOT:
            return "QUICK_LOOT";
    }
    return "UNKNOWN";
}

bool DailyQuestManager::isUnlocked() const {
    return requiredCompleteStage && requiredCompleteStage->easyLevel.completed;
}

void DailyQuestManager::RegisterEvent(QuestEvent questEvent, int value, bool replacement) {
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
