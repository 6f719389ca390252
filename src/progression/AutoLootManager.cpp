/*
 * Turns the item ids of the design data into one remembered quick-loot item for a stage and day.
 * TakeData copies the data, Start reads the saved day and sorts the items into three weighted
 * tables, and GetRandomAutoloot then reuses the stored pick or draws and saves a new one. Picks
 * travel as positions in lootableItems, in the tables as well as in the save, so that list must
 * keep its order. The tables are a snapshot of what is unlocked and change only when
 * InitializeLootsGroup runs again.
 */
#include "progression/AutoLootManager.h"

#include "core/items/TokenItem.h"
#include "core/save/DataManager.h"
#include "economy/ItemCatalogue.h"
#include "engine/data/DataRegistry.h"
#include "engine/util/Log.h"
#include "engine/util/Random.h"
#include "hub/Campaign.h"
#include "hub/CharacterManager.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"
#include "progression/CatSystem.h"
#include "progression/Fish.h"

engine::FirstInstance<AutoLootManager> AutoLootManager::instance;

namespace {

AutoLootData ParseData(engine::DataReader& r) {
    r.OnlyFields(
        {"lootableItems", "capsRate", "orbsRate", "petsRate", "unlockDropRate", "completeStageRequirement"});
    AutoLootData d;
    // Ids are read as floats, which hold whole numbers exactly well past 1e6, so none is altered
    // by the cast; a fraction would be cut off, 12.7 becoming 12.
    for (engine::DataReader& e : r.List("lootableItems", 1))
        d.lootableItems.push_back(static_cast<int>(e.AsFloat(0, 1e6f)));
    d.capsRate = r.OptFloat("capsRate", 60, 0);
    d.orbsRate = r.OptFloat("orbsRate", 20, 0);
    d.petsRate = r.OptFloat("petsRate", 20, 0);
    d.unlockDropRate = r.OptFloat("unlockDropRate", 0.9f, 0, 1);
    d.completeStageRequirement = r.OptRef("completeStageRequirement", Campaign::kStageType).id;
    return d;
}

void LinkData(AutoLootData& d, engine::DataLinkContext& ctx) {
    // A repeated id is an error because each position gets its own table entry: an unlocked item
    // listed twice would weigh 1.8 instead of 0.9.
    for (std::size_t i = 0; i < d.lootableItems.size(); ++i) {
        const std::string field = "lootableItems[" + std::to_string(i) + "]";
        if (!ctx.registry().Contains(ItemCatalogue::kType, std::to_string(d.lootableItems[i])))
            ctx.Error(field, "refers to the unknown item " + std::to_string(d.lootableItems[i]));
        for (std::size_t j = 0; j < i; ++j)
            if (d.lootableItems[j] == d.lootableItems[i]) ctx.Error(field, "the item is listed twice");
    }
}

}  // namespace

void AutoLootData::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<AutoLootData>(kType, "progression/auto_loot.json", kId, ParseData, LinkData);
}

const AutoLootData* AutoLootData::Find(const engine::DataRegistry& registry) {
    return registry.Find<AutoLootData>(kType, kId);
}

void AutoLootManager::TakeData(const AutoLootData& data, const std::vector<InventoryItem*>& catalogue) {
    lootableItems.clear();
    for (int id : data.lootableItems) {
        // An id the catalogue lacks still takes its place as null, so later positions do not
        // shift. With ids 5, 8, 9 and no item 8 the list is 5, null, 9, and a saved pick of 2
        // still means item 9.
        InventoryItem* found = nullptr;
        for (InventoryItem* item : catalogue)
            if (item && item->id == id) found = item;
        lootableItems.push_back(found);
    }
    capsRate = data.capsRate;
    orbsRate = data.orbsRate;
    petsRate = data.petsRate;
    unlockDropRate = data.unlockDropRate;
}

void AutoLootManager::Awake() {
    instance.Keep(this);
}

void AutoLootManager::Start() {
    if (instance.get() != this) return;
    autoLootStart = DataManager::GetAutolootStart();
    // Sorts whatever TakeData has delivered so far; if the data arrives after Start, the tables
    // stay empty until Init is called.
    InitializeLootsGroup();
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

// An item that is no TokenItem, or a token without a character, counts as locked and so gets the
// smaller weight under the default rate.
bool AutoLootManager::IsCapUnlocked(const InventoryItem& token) {
    const auto* t = dynamic_cast<const TokenItem*>(&token);
    return t && t->characterData && t->characterData->data.unlocked;
}

bool AutoLootManager::IsOrbUnlocked(const InventoryItem& orb) {
    if (!CharacterManager::instance) return false;
    // Matches by address, so the orb must be the very object the character refers to. One unlocked
    // character with that orb is enough.
    for (const CharacterSelectData* k : CharacterManager::instance->characters)
        if (k && k->orb == &orb && k->data.unlocked) return true;
    return false;
}

bool AutoLootManager::IsPetUnlocked(const InventoryItem& petToken) {
    const auto* fish = dynamic_cast<const Cats::Fish*>(&petToken);
    if (!fish || !CatSystem::instance) return false;
    // The fish names its pet by record id, not by pet index. While CatSystem has no pets loaded, a
    // fish counts as locked, and it keeps that weight until the tables are rebuilt.
    for (const auto& cat : CatSystem::instance->cats)
        if (cat->data->id == fish->petId) return cat->unlocked;
    return false;
}

void AutoLootManager::InitializeLootsGroup() {
    capsDropList.clear();
    orbsDropList.clear();
    petsDropList.clear();
    for (std::size_t i = 0; i < lootableItems.size(); ++i) {
        const InventoryItem* item = lootableItems[i];
        if (!item) continue;
        std::vector<Entry>* table = nullptr;
        bool unlocked = false;
        switch (item->currencyType) {
            case InventoryItem::CurrencyType::TANSAN:
                table = &capsDropList;
                unlocked = IsCapUnlocked(*item);
                break;
            case InventoryItem::CurrencyType::ORB:
                table = &orbsDropList;
                unlocked = IsOrbUnlocked(*item);
                break;
            case InventoryItem::CurrencyType::PET:
                table = &petsDropList;
                unlocked = IsPetUnlocked(*item);
                break;
            default:
                continue;
        }
        // Locked items stay in the draw at the lower weight. At a rate of 0.9, two unlocked tokens
        // and one locked weigh 0.9, 0.9 and 0.1, so within their kind they come up about 47%, 47%
        // and 5% of the time.
        table->push_back({static_cast<int>(i), unlocked ? unlockDropRate : 1.0f - unlockDropRate});
    }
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

const std::vector<AutoLootManager::Entry>* AutoLootManager::Table(InventoryItem::CurrencyType type) const {
    switch (type) {
        case InventoryItem::CurrencyType::TANSAN:
            return &capsDropList;
        case InventoryItem::CurrencyType::ORB:
            return &orbsDropList;
        case InventoryItem::CurrencyType::PET:
            return &petsDropList;
        default:
            return nullptr;
    }
}

int AutoLootManager::GetRandomIndexByType(
    const std::vector<InventoryItem::CurrencyType>& currencyTypes) const {
    if (currencyTypes.empty()) return -1;
    float sum = 0;
    for (InventoryItem::CurrencyType type : currencyTypes) sum += KindRate(type);
    // The rates need not add up to 100, since the draw runs over the sum of the listed kinds only.
    // For TANSAN and ORB the sum is 80: a draw of 65 passes the 60 of TANSAN and lands on ORB. A
    // kind listed twice counts twice.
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
    const std::vector<Entry>* table = Table(chosen);
    if (!table || table->empty()) return -1;  // not a kind quick loot offers, or nothing of it
    float weights = 0;
    for (const Entry& e : *table) weights += e.weight;
    const float pick = engine::Random::Range(0.0f, weights);
    float running = 0;
    for (const Entry& e : *table) {
        running += e.weight;
        // The weight test keeps a pick of exactly 0 from landing on a weightless entry, as locked
        // items are when unlockDropRate is 1.
        if (pick <= running && e.weight > 0) return e.index;
    }
    // Reached when rounding leaves the pick above the running sum, or when no entry has any
    // weight; the last entry is then taken.
    return table->back().index;
}

bool AutoLootManager::IsSameDay() const {
    // Compares for equality, so a clock set back to an earlier date also starts a new pick day.
    return autoLootStart.Date() == platform::Clock::Today();
}

int AutoLootManager::DrawAndStore(const std::vector<InventoryItem::CurrencyType>& currencyTypes, int chapter,
                                  int stage) {
    const int index = GetRandomIndexByType(currencyTypes);
    if (index < 0) {
        // A failed draw also removes the stage's earlier pick, so a forced redraw cannot leave the
        // old one behind.
        DataManager::DeleteAutolootItemIndex(chapter, stage);
        return -1;
    }
    DataManager::SaveAutolootItemIndex(index, chapter, stage);
    return index;
}

InventoryItem* AutoLootManager::GetRandomAutoloot(
    const std::vector<InventoryItem::CurrencyType>& currencyTypes, int chapter, int stage,
    bool forceRerandom) {
    int index = DataManager::GetAutolootItemIndex(chapter, stage);
    if (!IsSameDay()) {
        // The old picks must be cleared before the draw, because the clearing covers all stages
        // and would take the new pick with it. The new start is saved too, so that the next stage
        // asked today does not clear again.
        DataManager::DeleteAutoLootStart();
        DataManager::DeleteAutotlootItemIndexes();
        autoLootStart = platform::Clock::Now();
        DataManager::SaveAutolootStart(autoLootStart);
        index = DrawAndStore(currencyTypes, chapter, stage);
    } else if (index == -1) {
        index = DrawAndStore(currencyTypes, chapter, stage);
    }
    // On a new day a forced call draws a second time, and the second result replaces the first in
    // the save.
    if (forceRerandom) index = DrawAndStore(currencyTypes, chapter, stage);
    // Covers a failed draw, a stored position beyond the present list, and a position whose item
    // the catalogue lacked.
    if (index < 0 || index >= static_cast<int>(lootableItems.size()) ||
        !lootableItems[static_cast<std::size_t>(index)]) {
        engine::Log::Warning("AutoLootManager: nothing to offer for stage " + std::to_string(chapter) + "-" +
                             std::to_string(stage));
        return nullptr;
    }
    return lootableItems[static_cast<std::size_t>(index)];
}
