#include "hub/CharacterSelectData.h"

#include <algorithm>

#include "core/items/Inventory.h"
#include "core/save/DataManager.h"
#include "core/settings/LocalizationTermConstants.h"
#include "hub/CharacterManager.h"
#include "hub/StageInfo.h"
#include "platform/TextFormat.h"
#include "progression/AchievementManager.h"
#include "progression/DailyQuestManager.h"
#include "services/Analytics.h"
#include "ui/overlays/Notif.h"

namespace {

constexpr float kToastSeconds = 1.0f;
constexpr int kCapStep = 5;

const KlonderCostCurves& Curves() {
    static const KlonderCostCurves fallback;
    return CharacterManager::instance ? CharacterManager::instance->costCurves : fallback;
}

int RosterLevelCap() {
    return CharacterManager::instance ? CharacterManager::instance->levelCap
                                      : CharacterManager::kDefaultLevelCap;
}

int Held(const InventoryItem* item) {
    return Inventory::instance && item ? Inventory::instance->GetItemCount(item) : 0;
}
int Coins() {
    return Inventory::instance ? Inventory::instance->coinsX : 0;
}
int Gems() {
    return Inventory::instance ? Inventory::instance->gemsX : 0;
}

bool Refuse(bool showNotif, const std::string& text) {
    if (showNotif) Notif::Show(text, kToastSeconds);
    return false;
}
bool RefuseTerm(bool showNotif, const char* term) {
    return Refuse(showNotif, LocalizationTermConstants::GetLocalized(term));
}

void RefreshBadge() {
    if (CharacterManager::instance) CharacterManager::instance->CheckKlonderNotif();
}

// Temporary, until the analytics facade and the achievement manager carry the klonder reports:
// the same events they will send.
void ReportAnalytics(const char* eventName, const CharacterSelectData& klonder) {
    Analytics::CustomEvent(eventName, {{"character", klonder.data.characterName}});
}
void ReportUnlockAchievement(Character::CharacterName name) {
    using N = Character::CharacterName;
    using A = AchievementEvent;
    switch (name) {
        case N::MAYOR:
            return AchievementManager::RegisterEvent(A::UNLOCK_MAYOR, 1, false);
        case N::CHOWKAT:
            return AchievementManager::RegisterEvent(A::UNLOCK_CHOWKAT, 1, false);
        case N::CRIZY:
            return AchievementManager::RegisterEvent(A::UNLOCK_CRIZY, 1, false);
        case N::TAONG_G:
            return AchievementManager::RegisterEvent(A::UNLOCK_TAONG_G, 1, false);
        case N::GEN_BANTAY:
            return AchievementManager::RegisterEvent(A::UNLOCK_GEN_BANTAY, 1, false);
        case N::D3000:
            return AchievementManager::RegisterEvent(A::UNLOCK_D3000, 1, false);
        default:
            return;
    }
}
void ReportLevelAchievement(Character::CharacterName name, int level) {
    using N = Character::CharacterName;
    using A = AchievementEvent;
    switch (name) {
        case N::TAVRIN:
            return AchievementManager::RegisterEvent(A::REACH_LEVEL_TAVRIN, level, true);
        case N::MAYOR:
            return AchievementManager::RegisterEvent(A::REACH_LEVEL_MAYOR, level, true);
        case N::CHOWKAT:
            return AchievementManager::RegisterEvent(A::REACH_LEVEL_CHOWKAT, level, true);
        case N::CRIZY:
            return AchievementManager::RegisterEvent(A::REACH_LEVEL_CRIZY, level, true);
        case N::TAONG_G:
            return AchievementManager::RegisterEvent(A::REACH_LEVEL_TAONG_G, level, true);
        case N::GEN_BANTAY:
            return AchievementManager::RegisterEvent(A::REACH_LEVEL_GEN_BANTAY, level, true);
        case N::D3000:
            return AchievementManager::RegisterEvent(A::REACH_LEVEL_D3000, level, true);
        default:
            return;
    }
}

}  // namespace

void CharacterSelectData::LoadData() {
    const CharacterData stored = DataManager::GetCharacterData(data.id);
    if (stored.unlocked) {
        data = stored;
        return;
    }
    if (alwaysUnlocked) {
        Unlock();
        return;
    }
    data.unlocked = false;
    data.currentLevel = startingLevel;
    data.currentLevelCap = startingLevelCap;
}

std::string CharacterSelectData::GetLocalName() const {
    return LocalizationTermConstants::GetLocalized(data.characterName);
}

int CharacterSelectData::LevelUpTansanCost() const {
    return Curves().tansanCostCurve.GetLevelValue(data.currentLevel);
}
int CharacterSelectData::LevelUpCoinCost() const {
    return Curves().levelUpCostGrowthCurve.GetLevelValue(data.currentLevel);
}
int CharacterSelectData::CapUpOrbCost() const {
    return Curves().orbCostCurve.GetLevelValue(data.currentLevelCap);
}
int CharacterSelectData::CapUpGemCost() const {
    return Curves().capUpCostGrowthCurve.GetLevelValue(data.currentLevelCap);
}

bool CharacterSelectData::CanUnlock(bool showNotif) const {
    if (data.unlocked) return false;
    if (Held(tansan) < unlockTansansRequirement)
        return RefuseTerm(showNotif, LocalizationTermConstants::NOT_ENOUGH_CAPS);
    if (Coins() < unlockCoinsRequirement)
        return RefuseTerm(showNotif, LocalizationTermConstants::NOT_ENOUGH_GOLD);
    if (requiredStage && !requiredStage->easyLevel.completed)
        return Refuse(showNotif, platform::Format(LocalizationTermConstants::GetLocalized(
                                                      LocalizationTermConstants::CLEAR_STAGE_FORMAT),
                                                  requiredStage->chapterNumber, requiredStage->stageNumber));
    return true;
}

bool CharacterSelectData::CanLevelUp(bool showNotif) const {
    if (!data.unlocked) return false;
    if (Held(tansan) < LevelUpTansanCost())
        return RefuseTerm(showNotif, LocalizationTermConstants::NOT_ENOUGH_CAPS);
    if (Coins() < LevelUpCoinCost()) return RefuseTerm(showNotif, LocalizationTermConstants::NOT_ENOUGH_GOLD);
    return data.currentLevel < data.currentLevelCap;
}

bool CharacterSelectData::CanCapUp(bool showNotif) const {
    if (!data.unlocked) return false;
    if (data.currentLevelCap >= RosterLevelCap())
        return RefuseTerm(showNotif, LocalizationTermConstants::LEVEL_CAP_REACHED);
    if (Held(orb) < CapUpOrbCost()) return RefuseTerm(showNotif, LocalizationTermConstants::NOT_ENOUGH_ORBS);
    if (Gems() < CapUpGemCost()) return RefuseTerm(showNotif, LocalizationTermConstants::NOT_ENOUGH_GEMS);
    return true;
}

bool CharacterSelectData::HasNotif() const {
    return CanUnlock(false) || CanLevelUp(false) || CanCapUp(false);
}

bool CharacterSelectData::ConsumeUnlockCost() const {
    if (!Inventory::instance || Coins() < unlockCoinsRequirement) return false;
    Inventory::instance->ConsumeCoin(unlockCoinsRequirement, false);
    return true;
}

bool CharacterSelectData::ConsumeLevelUpCost() const {
    const int tokens = LevelUpTansanCost();
    const int coins = LevelUpCoinCost();
    if (!Inventory::instance || !tansan || Held(tansan) < tokens || Coins() < coins) return false;
    Inventory::instance->AddItem(tansan, -tokens, false, true);
    Inventory::instance->ConsumeCoin(coins, false);
    return true;
}

bool CharacterSelectData::ConsumeCapUpCost() const {
    const int orbs = CapUpOrbCost();
    const int gems = CapUpGemCost();
    if (!Inventory::instance || !orb || Held(orb) < orbs || Gems() < gems) return false;
    Inventory::instance->AddItem(orb, -orbs, false, true);
    Inventory::instance->ConsumeGem(gems, false);
    return true;
}

void CharacterSelectData::Unlock() {
    ReportAnalytics("character_unlock", *this);
    ReportUnlockAchievement(characterName);
    data.unlocked = true;
    data.currentLevel = startingLevel;
    data.currentLevelCap = startingLevelCap;
    DataManager::UnlockCharacter(data.id, data);
    RefreshBadge();
}

void CharacterSelectData::LevelUp() {
    data.currentLevel += 1;
    DataManager::SaveCharacterData(data.id, data);
    ReportAnalytics("character_level_up", *this);
    ReportLevelAchievement(characterName, data.currentLevel);
    DailyQuestManager::RegisterEvent(DailyQuestManager::QuestEvent::LEVEL_UP_CHARACTER, 1, false);
    RefreshBadge();
}

void CharacterSelectData::CapUp() {
    // Five at a time, but never past the roster's cap: from 118 the cap stops at 120.
    data.currentLevelCap =
        std::min(data.currentLevelCap + kCapStep, std::max(RosterLevelCap(), data.currentLevelCap));
    DataManager::SaveCharacterData(data.id, data);
    ReportAnalytics("character_cap_up", *this);
    RefreshBadge();
}
