#include "progression/AutoLootManager.h"

#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/StageInfo.h"

engine::FirstInstance<AutoLootManager> AutoLootManager::instance;

void AutoLootManager::Awake() {
    instance.Keep(this);
}

void AutoLootManager::OnDestroy() {
    instance.Release(this);
}

bool AutoLootManager::featureUnlocked() const {
    return !completeStageRequirement || completeStageRequirement->easyLevel.completed;
}

bool AutoLootManager::FeatureUnlocked() {
    return instance && instance->featureUnlocked();
}

float AutoLootManager::KindRate(InventoryItem::CurrencyType type) const {
    switch (type) {
        case InventoryItem::CurrencyType::TANSAN:
            return capsRate;
        case InventoryItem::CurrencyType::ORB:
            return orbsRate;
        case InventoryItem::CurrencyType::PET:
            return petsRate;
        default:
            return 0;
    }
}

int AutoLootManager::GetRandomIndexByType(
    const std::vector<InventoryItem::CurrencyType>& currencyTypes) const {
    if (currencyTypes.empty()) return -1;
    float sum = 0;
    for (InventoryItem::CurrencyType type : currencyTypes) sum += KindRate(type);
    const float r = engine::Random::Range(0.0f, sum);
    InventoryItem::CurrencyType chosen = currencyTypes.front();
    float total = 0;
    for (InventoryItem::CurrencyType type : currencyTypes) {
        total += KindRate(type);
        if (r <= total) {
            chosen = type;
            break;
        }
    }
    if (KindRate(chosen) <= 0) return -1;  // not a kind quick loot offers
    std::vector<int> candidates;
    for (std::size_t i = 0; i < lootableItems.size(); ++i)
        if (lootableItems[i] && lootableItems[i]->currencyType == chosen)
            candidates.push_back(static_cast<int>(i));
    if (candidates.empty()) return -1;
    return candidates[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

InventoryItem* AutoLootManager::GetRandomAutoloot(
    const std::vector<InventoryItem::CurrencyType>& currencyTypes, int chapter, int stage,
    bool forceRerandom) {
    auto [it, fresh] = picks_.try_emplace({chapter, stage}, -1);
    if (fresh || it->second < 0 || forceRerandom) it->second = GetRandomIndexByType(currencyTypes);
    const int index = it->second;
    if (index < 0 || index >= static_cast<int>(lootableItems.size())) {
        engine::Log::Warning("AutoLootManager: nothing to offer for stage " + std::to_string(chapter) + "-" +
                             std::to_string(stage));
        return nullptr;
    }
    return lootableItems[static_cast<std::size_t>(index)];
}
