/*
 * Checks campaign rules that span several design-data records, such as whether a chapter's last
 * stage has a boss or whether earlier chapters give enough stars to unlock a later one. Each pass
 * reads the loaded registry and adds its findings to one shared error list, under the file, record
 * and field to correct, then carries on. A lookup that finds no record is passed over without an
 * error. No pass reads another's findings, so their order in Check decides only the order of the
 * messages.
 */
#include "assembly/CampaignChecks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "combat/fighter/FighterData.h"
#include "economy/ItemCatalogue.h"
#include "engine/data/DataRegistry.h"
#include "hub/Campaign.h"
#include "hub/CharacterSelectDataRecords.h"
#include "hub/FeatureGate.h"
#include "progression/AchievementData.h"
#include "progression/AutoLootManager.h"
#include "progression/DispatchSystem.h"
#include "stage/StageSceneData.h"

namespace CampaignChecks {

namespace {

using CurrencyType = InventoryItem::CurrencyType;
using EnemyKind = FighterData::EnemyKind;

constexpr int kStarsPerStage = 6;  // three on EASY, three on HARD

// MEDIUM is never played, so only these two scenes must hold what a run needs.
struct PlayedLevel {
    // The level's name in the data, used to start the field path in an error, as in
    // "easyLevel.stageSceneName".
    const char* field;
    // Pointers to members let one loop serve both difficulties: the level is picked out of a
    // stage's info, the reward out of the stage record itself.
    const StageLevelInfo StageInfo::*level;
    const StageData::Reward StageData::*reward;
};
constexpr PlayedLevel kPlayedLevels[] = {{"easyLevel", &StageInfo::easyLevel, &StageData::easyReward},
                                         {"hardLevel", &StageInfo::hardLevel, &StageData::hardReward}};

// A boss kind missing from this list counts as an ordinary enemy, and BossStages would then report
// a stage whose only boss is of that kind.
bool IsBossKind(EnemyKind kind) {
    switch (kind) {
        case EnemyKind::TAONG_G:
        case EnemyKind::D300:
        case EnemyKind::CRIZY:
        case EnemyKind::MAYOR:
        case EnemyKind::GEN_BANTAY:
        case EnemyKind::JESTERBEE:
            return true;
        default:
            return false;
    }
}

// The id is a copy, but data points at the registry's own record, so a Chapter must not outlive
// the registry's records.
struct Chapter {
    std::string id;
    const ChapterData* data;
};
// The story chapters in list order (their numbers count from 1 in that order).
std::vector<Chapter> StoryChapters(const engine::DataRegistry& registry) {
    std::vector<Chapter> out;
    // Event chapters and ids without a record are dropped here, so callers can use data without a
    // null check.
    for (const std::string& id : registry.Ids(Campaign::kChapterType))
        if (const auto* c = registry.Find<ChapterData>(Campaign::kChapterType, id); c && !c->info.isEvent)
            out.push_back({id, c});
    return out;
}

// Items are referred to by number but registered under text ids, so item 12 is looked up as "12".
// The result is null when there is no such item, and callers must test it.
const ItemRecord* FindItem(const engine::DataRegistry& registry, int id) {
    return registry.Find<ItemRecord>(ItemCatalogue::kType, std::to_string(id));
}

// Whether the area's enemies or waves hold a fighter of a boss kind.
bool HoldsBoss(const engine::DataRegistry& registry, const StageSceneData::Area& area) {
    // A placement only names its fighter. One that is not found, or is not of the ENEMY kind,
    // counts as no boss, and the enemy part is read only after that test.
    auto isBoss = [&](const StageSceneData::EnemyPlacement& e) {
        const auto* f = registry.Find<FighterData>(FighterData::kType, e.fighter);
        return f && f->kind == FighterData::Kind::ENEMY && IsBossKind(f->enemy.kind);
    };
    if (std::any_of(area.enemies.begin(), area.enemies.end(), isBoss)) return true;
    // Each wave is itself a list of placements, hence the search within a search.
    return std::any_of(area.waves.begin(), area.waves.end(),
                       [&](const auto& wave) { return std::any_of(wave.begin(), wave.end(), isBoss); });
}

std::string KindName(CurrencyType type) {
    return std::string(InventoryItem::kCurrencyTypeNames.Name(type));
}

}  // namespace

// Takes the last stage listed in each story chapter as its boss stage and looks at both played
// scenes. A scene passes when at least one area marked as boss holds a fighter of a boss kind; a
// boss placed in an ordinary area does not count.
void BossStages(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    for (const Chapter& chapter : StoryChapters(registry)) {
        // Taking back() of an empty list is undefined, so a chapter without stages must be skipped
        // first.
        if (chapter.data->stages.empty()) continue;
        const std::string& stageId = chapter.data->stages.back();
        const auto* stage = registry.Find<StageData>(Campaign::kStageType, stageId);
        if (!stage) continue;
        const std::string file = registry.FileOf(Campaign::kStageType, stageId);
        for (const PlayedLevel& played : kPlayedLevels) {
            // The brackets are needed: without them .stageSceneName would bind to played.level,
            // before the member pointer is applied.
            const std::string& sceneName = (stage->info.*played.level).stageSceneName;
            const auto* scene = registry.Find<StageSceneData>(StageSceneData::kType, sceneName);
            if (!scene) continue;  // the stage record's own check names a missing scene
            // Two flags tell the two failures apart. A scene with no boss area gets only that
            // error, not a second one about the missing boss.
            bool bossArea = false, boss = false;
            for (const auto& section : scene->sections)
                for (const auto& area : section.areas)
                    if (area.boss) {
                        bossArea = true;
                        boss = boss || HoldsBoss(registry, area);
                    }
            const std::string where = "the last stage of chapter \"" + chapter.id +
                                      "\" is its boss stage, but \"" + sceneName + "\" (" +
                                      registry.FileOf(StageSceneData::kType, sceneName) + ") ";
            if (!bossArea)
                errors.Add(file, stageId, std::string(played.field) + ".stageSceneName",
                           where + "has no boss area");
            else if (!boss)
                errors.Add(file, stageId, std::string(played.field) + ".stageSceneName",
                           where + "holds no boss in its boss area");
        }
    }
}

// Applies one test to every stage id that gates something: a hero, a hub feature, the advert chain
// or quick loot. An id that matches no stage record adds no error here.
void GateStages(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    auto check = [&](const std::string& file, const std::string& record, const std::string& field,
                     const std::string& stageId) {
        const auto* stage = registry.Find<StageData>(Campaign::kStageType, stageId);
        if (stage && !stage->info.IsStory())
            errors.Add(file, record, field,
                       "\"" + stageId +
                           "\" is not a story stage: only a story stage's clear is read back from the "
                           "save, so the gate would close again at the next start");
    };
    for (const std::string& id : registry.Ids(KlonderRecords::kType))
        if (const auto* k = registry.Find<KlonderRecord>(KlonderRecords::kType, id))
            check(registry.FileOf(KlonderRecords::kType, id), id, "requiredStage", k->requiredStage);
    if (const auto* gates = registry.Find<HubGatesData>(HubGatesData::kType, HubGatesData::kId)) {
        const std::string file = registry.FileOf(HubGatesData::kType, HubGatesData::kId);
        // The pairs hold pointers to the ids, so no strings are copied. All entries must have the
        // same pair type for the list to compile, and the advert chain, which may be absent, is
        // handled apart below.
        for (auto [field, id] :
             {std::pair{"tokenShop", &gates->tokenShop}, std::pair{"premiumShop", &gates->premiumShop},
              std::pair{"pets", &gates->pets}, std::pair{"dailyQuests", &gates->dailyQuests},
              std::pair{"dispatch", &gates->dispatch},
              std::pair{"ratingStageRequired", &gates->ratingStageRequired}})
            check(file, HubGatesData::kId, field, *id);
        if (gates->advertChain)
            check(file, HubGatesData::kId, "advertChain.requiredCompleteStage",
                  gates->advertChain->requiredCompleteStage);
    }
    if (const AutoLootData* loot = AutoLootData::Find(registry))
        check(registry.FileOf(AutoLootData::kType, AutoLootData::kId), AutoLootData::kId,
              "completeStageRequirement", loot->completeStageRequirement);
}

// Keeps a running total of the stars that earlier story chapters can give. If the first has 5
// stages, the total is 30, so a second chapter asking for 30 passes and one asking for 31 is
// reported. With 4 stages in the second, the third may ask for up to 54.
void ChapterRequirements(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    int starsBefore = 0;
    bool first = true;
    for (const Chapter& chapter : StoryChapters(registry)) {
        const int required = chapter.data->info.requiredStarsFromPrevStage;
        // The first chapter has nothing before it, so its requirement is not compared.
        if (!first && required > starsBefore)
            errors.Add(registry.FileOf(Campaign::kChapterType, chapter.id), chapter.id,
                       "requiredStarsFromPrevStage",
                       "asks for " + std::to_string(required) + " stars, but the chapters before it give " +
                           std::to_string(starsBefore) + " at most: it would never unlock");
        // Added after the comparison, because a chapter's own stars cannot help to unlock it.
        starsBefore += kStarsPerStage * static_cast<int>(chapter.data->stages.size());
        first = false;
    }
}

void AreaUnlocks(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    const AchievementSetup* setup = AchievementSetup::Find(registry);
    if (!setup) return;
    // Keep these in chapter order without gaps, since the chapter number is worked out from the
    // position: UNLOCK_AREA_4 is at index 2, and 2 + 2 gives chapter 4.
    static constexpr AchievementEvent kAreas[] = {
        AchievementEvent::UNLOCK_AREA_2, AchievementEvent::UNLOCK_AREA_3, AchievementEvent::UNLOCK_AREA_4,
        AchievementEvent::UNLOCK_AREA_5, AchievementEvent::UNLOCK_AREA_6};
    const std::vector<Chapter> story = StoryChapters(registry);
    for (std::size_t i = 0; i < setup->achievements.size(); ++i) {
        const AchievementEvent event = setup->achievements[i].achievementEvent;
        const auto* area = std::find(std::begin(kAreas), std::end(kAreas), event);
        // Achievements that count some other event have no chapter to match.
        if (area == std::end(kAreas)) continue;
        const int chapterNumber = static_cast<int>(area - std::begin(kAreas)) + 2;
        // Compares the chapter's own chapterNumber field, not its place in the story list.
        const bool known = std::any_of(story.begin(), story.end(), [&](const Chapter& c) {
            return c.data->info.chapterNumber == chapterNumber;
        });
        if (!known)
            errors.Add(registry.FileOf(AchievementSetup::kType, AchievementSetup::kId), AchievementSetup::kId,
                       "achievements[" + std::to_string(i) + "].achievementEvent",
                       std::string(AchievementEventName(event)) + " counts the unlock of story chapter " +
                           std::to_string(chapterNumber) + ", which chapters.json does not have");
    }
}

void StageRewards(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    for (const std::string& id : registry.Ids(Campaign::kStageType)) {
        const auto* stage = registry.Find<StageData>(Campaign::kStageType, id);
        if (!stage || !stage->info.IsStory()) continue;
        for (const PlayedLevel& played : kPlayedLevels) {
            const StageData::Reward& reward = stage->*played.reward;
            // Item 0 is a valid id, so item 0 with amount 1 passes, while item -1 or amount 0 is
            // an error. Whether the item exists is not tested here.
            if (reward.item < 0 || reward.amount < 1)
                errors.Add(registry.FileOf(Campaign::kStageType, id), id,
                           std::string(played.field) + ".reward",
                           "a win on this difficulty must pay an item");
        }
    }
}

// Works in two steps that must stay in this order: the first counts the lootable items of each
// kind, and the second uses those counts to judge the kinds each story stage asks for.
void AutoLoot(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    const AutoLootData* loot = AutoLootData::Find(registry);
    if (!loot) return;
    const std::string lootFile = registry.FileOf(AutoLootData::kType, AutoLootData::kId);
    struct Kind {
        CurrencyType type;
        float rate;
        int items = 0;
    };
    Kind kinds[] = {{CurrencyType::TANSAN, loot->capsRate},
                    {CurrencyType::ORB, loot->orbsRate},
                    {CurrencyType::PET, loot->petsRate}};
    // Returns a pointer into kinds, so the counting loop can raise the count in place. Null means
    // the currency is not one the picker handles.
    auto kindOf = [&](CurrencyType type) -> Kind* {
        for (Kind& k : kinds)
            if (k.type == type) return &k;
        return nullptr;
    };
    // An item listed twice is counted twice, which does no harm, as the counts are only compared
    // with zero.
    for (std::size_t i = 0; i < loot->lootableItems.size(); ++i) {
        const ItemRecord* item = FindItem(registry, loot->lootableItems[i]);
        if (!item) continue;  // its own check names it
        if (Kind* kind = kindOf(item->currencyType))
            ++kind->items;
        else
            errors.Add(lootFile, AutoLootData::kId, "lootableItems[" + std::to_string(i) + "]",
                       "item " + std::to_string(item->id) + " is " + KindName(item->currencyType) +
                           ", in none of the picker's kinds (TANSAN, ORB, PET)");
    }
    for (const std::string& id : registry.Ids(Campaign::kStageType)) {
        const auto* stage = registry.Find<StageData>(Campaign::kStageType, id);
        if (!stage || !stage->info.IsStory()) continue;
        const std::string file = registry.FileOf(Campaign::kStageType, id);
        const auto& types = stage->info.autolootTypes;
        // An empty list gets this one error, and the loop below then has nothing to do.
        if (types.empty())
            errors.Add(file, id, "autolootTypes", "a story stage's quick loot needs at least one item kind");
        for (std::size_t i = 0; i < types.size(); ++i) {
            const Kind* kind = kindOf(types[i]);
            // Stays empty when the kind can be drawn. Only the first failing reason is given: a
            // PET kind with rate 0 and no items is reported for its weight alone, and its lack of
            // items shows once the rate is above 0.
            std::string why;
            if (!kind)
                why = "is not a kind of the quick-loot picker (TANSAN, ORB, PET)";
            else if (kind->rate <= 0)
                why = "has no weight in " + lootFile;
            else if (kind->items == 0)
                why = "has no item in " + lootFile + "'s lootableItems";
            if (!why.empty())
                errors.Add(file, id, "autolootTypes[" + std::to_string(i) + "]",
                           "\"" + KindName(types[i]) + "\" " + why);
        }
    }
}

// Checks each dispatch entry's chapter and its three drop tables. An entry with an event chapter
// is reported, and its tables are still checked.
void DispatchTables(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    const DispatchSetup* setup = DispatchSetup::Find(registry);
    if (!setup) return;
    const std::string file = registry.FileOf(DispatchSetup::kType, DispatchSetup::kId);
    const std::string record = DispatchSetup::kId;
    for (std::size_t i = 0; i < setup->chapters.size(); ++i) {
        const DispatchSetup::Chapter& entry = setup->chapters[i];
        const std::string at = "chapters[" + std::to_string(i) + "]";
        const auto* chapter = registry.Find<ChapterData>(Campaign::kChapterType, entry.chapter);
        if (chapter && chapter->info.isEvent)
            errors.Add(file, record, at + ".chapter",
                       "\"" + entry.chapter + "\" is an event chapter; missions are kept per story chapter");
        // This array and kinds below are read with the same index, so their order must match: caps
        // with TANSAN, orbs with ORB, pets with PET. A further table needs an entry in both and a
        // higher loop bound.
        const std::pair<const char*, const DropTableRecord*> tables[] = {
            {"caps", &entry.caps}, {"orbs", &entry.orbs}, {"pets", &entry.pets}};
        const CurrencyType kinds[] = {CurrencyType::TANSAN, CurrencyType::ORB, CurrencyType::PET};
        for (std::size_t t = 0; t < 3; ++t) {
            const auto& [name, table] = tables[t];
            // True once any row has a rate above zero. A table without rows, or with rates 0 and
            // 0, is reported; rates 0 and 0.5 pass.
            const bool draws = std::any_of(table->rows.begin(), table->rows.end(),
                                           [](const DropTableRecord::Row& r) { return r.rate > 0; });
            if (!draws) errors.Add(file, record, at + "." + name + ".rows", "the table draws nothing");
            // Rows with a zero rate are checked for the right item kind too. An ORB item in the
            // caps table is an error, for example, because that table gives TANSAN.
            for (std::size_t r = 0; r < table->rows.size(); ++r) {
                const ItemRecord* item = FindItem(registry, table->rows[r].item);
                if (item && item->currencyType != kinds[t])
                    errors.Add(file, record, at + "." + name + ".rows[" + std::to_string(r) + "].item",
                               "item " + std::to_string(item->id) + " is " + KindName(item->currencyType) +
                                   "; the " + name + " table gives " + KindName(kinds[t]));
            }
        }
    }
}

void Check(const engine::DataRegistry& registry, engine::DataErrors& errors) {
    BossStages(registry, errors);
    GateStages(registry, errors);
    ChapterRequirements(registry, errors);
    AreaUnlocks(registry, errors);
    StageRewards(registry, errors);
    AutoLoot(registry, errors);
    DispatchTables(registry, errors);
}

}  // namespace CampaignChecks
