#include "assembly/scenes/SceneData.h"

#include <set>

#include "assembly/scenes/Scenes.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace {

using Reward = StageData::Reward;

void ReadLevel(const engine::DataReader& r, std::string_view field, StageLevelInfo& out, Reward& reward) {
    if (!r.Has(field)) return;
    const std::size_t before = r.Errors().Count();
    const engine::DataReader level = r.Object(field);
    if (r.Errors().Count() != before) return;
    level.OnlyFields({"level", "isUnlocked", "stageSceneName", "reward"});
    out.level = level.OptInt("level", out.level, 0);
    out.isUnlocked = level.OptBool("isUnlocked", out.isUnlocked);
    out.stageSceneName = level.String("stageSceneName");
    // A stage under a fixed scene's name would load that scene as the stage, again and again.
    if (Scenes::IsFixedSceneName(out.stageSceneName))
        level.Error("stageSceneName", "\"" + out.stageSceneName + "\" is one of the game's own scenes");
    if (!level.Has("reward")) return;
    const engine::DataReader rr = level.Object("reward");
    rr.OnlyFields({"item", "amount"});
    reward.item = engine::DataReader::Number(rr.Ref("item", ItemCatalogue::kType));
    reward.amount = rr.Int("amount", 1);
}

StageData ParseStage(engine::DataReader& r) {
    r.OnlyFields({"id", "chapterNumber", "stageNumber", "isEvent", "eventName", "isTutorial", "easyLevel",
                  "mediumLevel", "hardLevel"});
    StageData s;
    StageInfo& info = s.info;
    info.chapterNumber = r.Int("chapterNumber", 0);
    info.stageNumber = r.Int("stageNumber", 0);
    info.isEvent = r.OptBool("isEvent", info.isEvent);
    info.eventName = r.OptString("eventName", info.eventName);
    info.isTutorial = r.OptBool("isTutorial", info.isTutorial);
    if (!r.Has("easyLevel")) r.Error("easyLevel", "every stage needs its EASY record");
    ReadLevel(r, "easyLevel", info.easyLevel, s.easyReward);
    ReadLevel(r, "mediumLevel", info.mediumLevel, s.mediumReward);
    ReadLevel(r, "hardLevel", info.hardLevel, s.hardReward);
    return s;
}

StageRoutesData ParseRoutes(engine::DataReader& r) {
    r.OnlyFields({"ftuxStage", "firstLevelStage"});
    StageRoutesData routes;
    routes.ftuxStage = r.Ref("ftuxStage", SceneData::kStageType).id;
    routes.firstLevelStage = r.Ref("firstLevelStage", SceneData::kStageType).id;
    return routes;
}

void LinkRoutes(StageRoutesData& routes, engine::DataLinkContext& ctx) {
    const auto* ftux = ctx.registry().Find<StageData>(SceneData::kStageType, routes.ftuxStage);
    if (ftux && !ftux->info.isTutorial)
        ctx.Error("ftuxStage", "\"" + routes.ftuxStage + "\" is not marked isTutorial");
}

KlonderData ParseKlonder(engine::DataReader& r) {
    r.OnlyFields({"id", "characterName", "largePortrait", "tansan", "orb", "startingLevel",
                  "startingLevelCap", "alwaysUnlocked"});
    KlonderData k;
    CharacterSelectData& c = k.klonder;
    c.data.id = r.Int("id", 0);
    c.data.characterName = r.String("characterName");
    c.largePortrait = r.OptRef("largePortrait", engine::SpriteRegistry::kType).id;
    c.startingLevel = r.OptInt("startingLevel", c.startingLevel, 1);
    c.startingLevelCap = r.OptInt("startingLevelCap", c.startingLevelCap, 1);
    c.alwaysUnlocked = r.OptBool("alwaysUnlocked", c.alwaysUnlocked);
    k.tansan = engine::DataReader::Number(r.OptRef("tansan", ItemCatalogue::kType));
    k.orb = engine::DataReader::Number(r.OptRef("orb", ItemCatalogue::kType));
    if (c.startingLevel > c.startingLevelCap) r.Error("startingLevel", "is above startingLevelCap");
    c.data.currentLevel = c.startingLevel;
    c.data.currentLevelCap = c.startingLevelCap;
    return k;
}

void LinkKlonder(KlonderData& k, engine::DataLinkContext& ctx) {
    auto check = [&](const char* field, int id, InventoryItem::CurrencyType type) {
        const auto* item = ctx.registry().Find<ItemRecord>(ItemCatalogue::kType, std::to_string(id));
        if (item && item->currencyType != type)
            ctx.Error(field, "item " + std::to_string(id) + " has the wrong currency type");
    };
    check("tansan", k.tansan, InventoryItem::CurrencyType::TANSAN);
    check("orb", k.orb, InventoryItem::CurrencyType::ORB);
}

KlonderRosterData ParseRoster(engine::DataReader& r) {
    r.OnlyFields({"startingKlonder"});
    return {engine::DataReader::Number(r.Ref("startingKlonder", SceneData::kKlonderType))};
}

}  // namespace

void SceneData::Register(engine::DataRegistry& registry) {
    ItemCatalogue::Register(registry);
    registry.RegisterType<StageData>(kStageType, "stages.json", "stages", ParseStage);
    registry.RegisterFileType<StageRoutesData>(kStageRoutesType, "stages.json", kStageRoutesId, ParseRoutes,
                                               LinkRoutes);
    registry.RegisterNumberedType<KlonderData>(kKlonderType, "klonders.json", "klonders", ParseKlonder,
                                               LinkKlonder);
    registry.RegisterFileType<KlonderRosterData>(kKlonderRosterType, "klonders.json", kKlonderRosterId,
                                                 ParseRoster);
}

SceneData& SceneData::Main() {
    static SceneData data;
    return data;
}

void SceneData::Clear() {
    items.Clear();
    stages.clear();
    klonders.clear();
    ftuxStage = firstLevelStage = nullptr;
    startingKlonder = nullptr;
    loaded_ = false;
}

bool SceneData::Take(const engine::DataRegistry& registry) {
    Clear();
    const auto* routes = registry.Find<StageRoutesData>(kStageRoutesType, kStageRoutesId);
    const auto* roster = registry.Find<KlonderRosterData>(kKlonderRosterType, kKlonderRosterId);
    if (!routes || !roster || !items.Take(registry)) {
        Clear();
        return false;
    }

    // Rewards are shared pairs the game may change, so each stage gets its own.
    auto reward = [&](StageLevelInfo& level, const Reward& r) {
        if (InventoryItem* item = items.Find(r.item)) level.reward = ItemAmountPair::Make(item, r.amount);
    };
    for (const std::string& id : registry.Ids(kStageType)) {
        const StageData* design = registry.Find<StageData>(kStageType, id);
        StageRecord record{id, std::make_unique<StageInfo>(design->info)};
        reward(record.info->easyLevel, design->easyReward);
        reward(record.info->mediumLevel, design->mediumReward);
        reward(record.info->hardLevel, design->hardReward);
        stages.push_back(std::move(record));
    }
    ftuxStage = FindStage(routes->ftuxStage);
    firstLevelStage = FindStage(routes->firstLevelStage);

    for (const KlonderData* design : registry.All<KlonderData>(kKlonderType)) {
        auto klonder = std::make_unique<CharacterSelectData>(design->klonder);
        klonder->tansan = items.Find(design->tansan);
        klonder->orb = items.Find(design->orb);
        klonders.push_back(std::move(klonder));
    }
    startingKlonder = FindKlonder(roster->startingKlonder);
    loaded_ = true;
    return true;
}

StageInfo* SceneData::FindStage(const std::string& id) const {
    for (const auto& rec : stages)
        if (rec.id == id) return rec.info.get();
    return nullptr;
}

CharacterSelectData* SceneData::FindKlonder(int id) const {
    for (const auto& k : klonders)
        if (k->data.id == id) return k.get();
    return nullptr;
}

std::vector<std::string> SceneData::StageSceneNames() const {
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const auto& rec : stages)
        for (const StageLevelInfo* level :
             {&rec.info->easyLevel, &rec.info->mediumLevel, &rec.info->hardLevel})
            if (!level->stageSceneName.empty() && seen.insert(level->stageSceneName).second)
                names.push_back(level->stageSceneName);
    return names;
}
