#include "assembly/scenes/SceneData.h"

#include "assembly/scenes/Scenes.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/render/SpriteRegistry.h"

namespace {

StageRoutesData ParseRoutes(engine::DataReader& r) {
    r.OnlyFields({"ftuxStage", "firstLevelStage"});
    StageRoutesData routes;
    routes.ftuxStage = r.Ref("ftuxStage", SceneData::kStageType).id;
    routes.firstLevelStage = r.Ref("firstLevelStage", SceneData::kStageType).id;
    return routes;
}

void LinkRoutes(StageRoutesData& routes, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    const auto* ftux = registry.Find<StageData>(SceneData::kStageType, routes.ftuxStage);
    if (ftux && !ftux->info.isTutorial)
        ctx.Error("ftuxStage", "\"" + routes.ftuxStage + "\" is not marked isTutorial");
    // A stage under a fixed scene's name would load that scene as the stage, again and again.
    for (const std::string& id : registry.Ids(SceneData::kStageType)) {
        const auto* stage = registry.Find<StageData>(SceneData::kStageType, id);
        if (!stage) continue;
        const std::pair<const char*, const StageLevelInfo*> levels[] = {
            {"easyLevel", &stage->info.easyLevel},
            {"mediumLevel", &stage->info.mediumLevel},
            {"hardLevel", &stage->info.hardLevel}};
        for (auto [field, level] : levels)
            if (Scenes::IsFixedSceneName(level->stageSceneName))
                ctx.Errors().Add(registry.FileOf(SceneData::kStageType, id), id,
                                 std::string(field) + ".stageSceneName",
                                 "\"" + level->stageSceneName + "\" is one of the game's own scenes");
    }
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
    Campaign::RegisterStages(registry);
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
    campaign.Clear();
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

    campaign.Take(registry, items);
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
    return campaign.FindStage(id);
}

CharacterSelectData* SceneData::FindKlonder(int id) const {
    for (const auto& k : klonders)
        if (k->data.id == id) return k.get();
    return nullptr;
}

std::vector<std::string> SceneData::StageSceneNames() const {
    return campaign.StageSceneNames();
}
