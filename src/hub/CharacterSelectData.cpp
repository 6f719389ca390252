/*
 * Decides whether a klonder may be unlocked, levelled or capped up, takes the cost, and applies
 * the result to its record. The steps meet in `data` and the inventory: a caller runs a Can check,
 * then the matching Consume, then the upgrade. Level-up and cap-up costs are read from the curves
 * at the current level or cap, which the upgrade itself raises, so charging afterwards would take
 * the price of the next step. Each upgrade hands its record to DataManager before it refreshes the
 * badge.
 */
#include "hub/CharacterSelectData.h"

#include <algorithm>

#include "combat/fighter/FighterData.h"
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

// Without a manager, default-built curves stand in. They are static because the function returns a
// reference, which a local object would leave dangling.
const KlonderCostCurves& Curves() {
    static const KlonderCostCurves fallback;
    return CharacterManager::instance ? CharacterManager::instance->costCurves : fallback;
}

int RosterLevelCap() {
    return CharacterManager::instance ? CharacterManager::instance->levelCap
                                      : CharacterManager::kDefaultLevelCap;
}

// A missing inventory or item counts as none held: a cost of 1 is refused, a cost of 0 passes.
int Held(const InventoryItem* item) {
    return Inventory::instance && item ? Inventory::instance->GetItemCount(item) : 0;
}
int Coins() {
    return Inventory::instance ? Inventory::instance->coinsX : 0;
}
int Gems() {
    return Inventory::instance ? Inventory::instance->gemsX : 0;
}

// The result is false with or without the toast, so a check can show its message and fail in one
// return statement.
bool Refuse(bool showNotif, const std::string& text) {
    if (showNotif) Notif::Show(text, kToastSeconds);
    return false;
}
bool RefuseTerm(bool showNotif, const char* term) {
    return Refuse(showNotif, LocalizationTermConstants::GetLocalized(term));
}

// Both or nothing: `count` of the klonder's own material, then `cost` of the currency.
bool SpendMaterialAndCurrency(InventoryItem* material, int count, int currencyHeld, int cost,
                              void (Inventory::*spendCurrency)(int, bool)) {
    // All the conditions are tested before anything is taken, so holding enough material but too
    // little currency leaves both untouched.
    if (!Inventory::instance || !material || Held(material) < count || currencyHeld < cost) return false;
    Inventory::instance->AddItem(material, -count, false, true);
    (Inventory::instance.get()->*spendCurrency)(cost, false);
    return true;
}

void RefreshBadge() {
    if (CharacterManager::instance) CharacterManager::instance->CheckKlonderNotif();
}

}  // namespace

void CharacterSelectData::LoadData() {
    // The lookup goes by the id, so the design data must be in place before loading.
    const CharacterData stored = DataManager::GetCharacterData(data.id);
    if (stored.unlocked) {
        data = stored;
        return;
    }
    if (alwaysUnlocked) {
        Unlock();
        return;
    }
    // Level and cap go back to the design values in memory; this branch stores nothing.
    data.unlocked = false;
    data.currentLevel = startingLevel;
    data.currentLevelCap = startingLevelCap;
}

std::string CharacterSelectData::GetLocalName() const {
    return LocalizationTermConstants::GetLocalized(data.characterName);
}

WeaknessTriangle::Element CharacterSelectData::Element() const {
    return package ? package->element : WeaknessTriangle::Element::ROCK;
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
    // An unlocked klonder fails without a toast; after that, the first shortfall decides which
    // message appears.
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
    // The level is compared last and without a toast: at 10 of 10 with enough held, the answer is
    // a silent false.
    return data.currentLevel < data.currentLevelCap;
}

bool CharacterSelectData::CanCapUp(bool showNotif) const {
    if (!data.unlocked) return false;
    // Tested before the costs, so a klonder at the roster's cap is told about the cap and not
    // about orbs or gems it could not use.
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
    return SpendMaterialAndCurrency(tansan, LevelUpTansanCost(), Coins(), LevelUpCoinCost(),
                                    &Inventory::ConsumeCoin);
}

bool CharacterSelectData::ConsumeCapUpCost() const {
    return SpendMaterialAndCurrency(orb, CapUpOrbCost(), Gems(), CapUpGemCost(), &Inventory::ConsumeGem);
}

void CharacterSelectData::Unlock() {
    Analytics::CharacterUnlock(data.characterName);
    AchievementManager::CharacterUnlock(characterName);
    data.unlocked = true;
    // Set before the record goes to DataManager, so what is handed over holds the starting level
    // and cap whatever `data` held until now.
    data.currentLevel = startingLevel;
    data.currentLevelCap = startingLevelCap;
    DataManager::UnlockCharacter(data.id, data);
    RefreshBadge();
}

void CharacterSelectData::LevelUp() {
    // Raised first, so the saved record and the achievement both get the new level: from 4 they
    // see 5.
    data.currentLevel += 1;
    DataManager::SaveCharacterData(data.id, data);
    Analytics::CharacterLevelUp(data.characterName);
    AchievementManager::LevelUp(characterName, data.currentLevel);
    DailyQuestManager::RegisterEvent(DailyQuestManager::QuestEvent::LEVEL_UP_CHARACTER, 1, false);
    RefreshBadge();
}

// The inner max keeps a cap already above the roster's from being lowered: at 130 with a roster
// cap of 120, min(135, 130) leaves 130.
void CharacterSelectData::CapUp() {
    // Five at a time, but never past the roster's cap: from 118 the cap stops at 120.
    data.currentLevelCap =
        std::min(data.currentLevelCap + kCapStep, std::max(RosterLevelCap(), data.currentLevelCap));
    DataManager::SaveCharacterData(data.id, data);
    Analytics::CharacterCaplUp(data.characterName);
    RefreshBadge();
}
