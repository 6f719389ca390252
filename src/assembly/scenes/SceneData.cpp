#include "assembly/scenes/SceneData.h"

#include <set>

#include "assembly/scenes/Scenes.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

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

}  // namespace

void SceneData::Register(engine::DataRegistry& registry) {
    ItemCatalogue::Register(registry);
    KlonderRecords::Register(registry);
    registry.RegisterType<StageData>(kStageType, "stages.json", "stages", ParseStage);
    registry.RegisterFileType<StageRoutesData>(kStageRoutesType, "stages.json", kStageRoutesId, ParseRoutes,
                                               LinkRoutes);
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
    const auto* roster =
        registry.Find<KlonderRosterRecord>(KlonderRecords::kRosterType, KlonderRecords::kRosterId);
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

    klonders = KlonderRecords::MakeRoster(
        registry, [&](int id) { return items.Find(id); },
        [&](const std::string& id) -> const StageInfo* { return FindStage(id); });
    klonderLevelCap = roster->levelCap;
    klonderCostCurves = roster->costCurves;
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
