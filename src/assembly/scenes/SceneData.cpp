/*
 * Gathers the parsed game data into one shared object that the rest of the game queries. Register
 * declares the record types, parsing keeps stage references as ids, linking checks them against
 * the registry, and Take finally turns them into pointers. Register therefore has to come before
 * Take, and the lookups find nothing until Take has succeeded. Clear returns the object to its
 * unloaded state and is also how a failed Take ends.
 */
#include "assembly/scenes/SceneData.h"

#include "assembly/scenes/Scenes.h"
#include "engine/core/StaticState.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"

namespace {

// The stage and chapter objects outlive a run (a data wipe's reboot, or the next test's boot):
// what one run wrote into them must not reach the next.
const bool kRunStateResetRegistered =
    engine::StaticState::Register("SceneData run state", [] { SceneData::Main().campaign.ResetRunState(); });

// Keeps only the ids, since the stage objects are looked up later, in Take.
StageRoutesData ParseRoutes(engine::DataReader& r) {
    r.OnlyFields({"ftuxStage", "firstLevelStage"});
    StageRoutesData routes;
    routes.ftuxStage = r.Ref("ftuxStage", SceneData::kStageType).id;
    routes.firstLevelStage = r.Ref("firstLevelStage", SceneData::kStageType).id;
    return routes;
}

// Adds the checks that need other records. An id that finds no stage is passed over here; only a
// stage that exists without the tutorial mark is reported.
void LinkRoutes(StageRoutesData& routes, engine::DataLinkContext& ctx) {
    const engine::DataRegistry& registry = ctx.registry();
    const auto* ftux = registry.Find<StageData>(SceneData::kStageType, routes.ftuxStage);
    if (ftux && !ftux->info.isTutorial)
        ctx.Error("ftuxStage", "\"" + routes.ftuxStage + "\" is not marked isTutorial");
    // A stage under a fixed scene's name would load that scene as the stage, again and again.
    for (const std::string& id : registry.Ids(SceneData::kStageType)) {
        const auto* stage = registry.Find<StageData>(SceneData::kStageType, id);
        if (!stage) continue;
        // One stage can hold several levels, so each level field is tested. The error is filed
        // under the stage's own file and id, because the routes record being linked is not where
        // the name is written.
        for (auto [field, level] : Campaign::LevelFields(stage->info))
            if (Scenes::IsFixedSceneName(level->stageSceneName))
                ctx.Errors().Add(registry.FileOf(SceneData::kStageType, id), id,
                                 std::string(field) + ".stageSceneName",
                                 "\"" + level->stageSceneName + "\" is one of the game's own scenes");
    }
}

}  // namespace

// The two shops' types are not declared here, which is why Take asks whether they are registered.
void SceneData::Register(engine::DataRegistry& registry) {
    ItemCatalogue::Register(registry);
    KlonderRecords::Register(registry);
    Campaign::RegisterStages(registry);
    registry.RegisterFileType<StageRoutesData>(kStageRoutesType, "stages.json", kStageRoutesId, ParseRoutes,
                                               LinkRoutes);
}

// Created on the first call, so it can be reached safely from static initialisers in other files.
SceneData& SceneData::Main() {
    static SceneData data;
    return data;
}

void SceneData::Clear() {
    items.Clear();
    premiumShop.Clear();
    tokenShop.Clear();
    campaign.Clear();
    klonders.clear();
    ftuxStage = firstLevelStage = nullptr;
    startingKlonder = nullptr;
    loaded_ = false;
}

// All or nothing: on false the object is left empty, with the previous data gone too. Items load
// first because the shops, the campaign and the roster all look items up.
bool SceneData::Take(const engine::DataRegistry& registry) {
    Clear();
    const auto* routes = registry.Find<StageRoutesData>(kStageRoutesType, kStageRoutesId);
    const auto* roster =
        registry.Find<KlonderRosterRecord>(KlonderRecords::kRosterType, KlonderRecords::kRosterId);
    if (!routes || !roster || !items.Take(registry)) {
        Clear();
        return false;
    }
    // The premium shop's products are registered with the whole game's types (GameData).
    if (registry.IsRegistered(PremiumShopCatalogue::kType) && !premiumShop.Take(registry, items)) {
        Clear();
        return false;
    }
    // An unregistered shop type just leaves that shop empty; only a registered one that fails to
    // load makes the whole call fail.
    if (registry.IsRegistered(TokenShopCatalogue::kType) && !tokenShop.Take(registry, items)) {
        Clear();
        return false;
    }

    // Has to precede the FindStage calls below, which search the campaign's stages.
    campaign.Take(registry, items);
    ftuxStage = FindStage(routes->ftuxStage);
    firstLevelStage = FindStage(routes->firstLevelStage);

    klonders = KlonderRecords::MakeRoster(
        registry, [&](int id) { return items.Find(id); },
        [&](const std::string& id) -> const StageInfo* { return FindStage(id); });
    klonderLevelCap = roster->levelCap;
    klonderCostCurves = roster->costCurves;
    // Searches the roster built just above, and is null if no entry has that id.
    startingKlonder = FindKlonder(roster->startingKlonder);
    // Set last, so the flag is true only after every step has run.
    loaded_ = true;
    return true;
}

StageInfo* SceneData::FindStage(const std::string& id) const {
    return campaign.FindStage(id);
}

// Returns the first entry with the id, or null. The roster keeps ownership, so do not hold the
// pointer across Clear or Take.
CharacterSelectData* SceneData::FindKlonder(int id) const {
    for (const auto& k : klonders)
        if (k->data.id == id) return k.get();
    return nullptr;
}

std::vector<std::string> SceneData::StageSceneNames() const {
    return campaign.StageSceneNames();
}
