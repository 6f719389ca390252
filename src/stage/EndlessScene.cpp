/*
 * Reads, checks and builds the endless stage. Parse checks what a record shows by itself, while
 * Link checks the fighter ids, which needs the registry. BuildScene then loads the design data,
 * finds the record, assembles the arena with its spawner and adds the screens on top. Broken data
 * or a missing record is logged and ends the build before any object is made.
 */
#include "stage/EndlessScene.h"

#include "combat/fighter/FighterData.h"
#include "core/settings/GlobalConstants.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Log.h"
#include "stage/ArenaScene.h"
#include "stage/EndlessSpawner.h"

namespace {

EndlessSceneData Parse(engine::DataReader& r) {
    EndlessSceneData d;
    d.id = r.RecordId();
    d.team = r.StringList("team", 1);
    d.klonderPosition = r.OptVector2("klonderPosition", {});
    engine::DataReader area = r.Object("playArea");
    d.playAreaCenter = area.Vector2Field("center");
    d.playAreaSize = area.Vector2Field("size");
    // One bad axis is enough for the error: 16 by 6 passes, 16 by 0 does not.
    if (d.playAreaSize.x <= 0.0f || d.playAreaSize.y <= 0.0f)
        r.Error("playArea", "the size must be positive on both axes");
    d.roster = r.StringList("roster", 1);
    d.spawnBorder = r.OptFloat("spawnBorder", d.spawnBorder, 0.0f);
    return d;
}

void Link(EndlessSceneData& d, engine::DataLinkContext& ctx) {
    // An unknown id and a fighter of the wrong kind both fail here, so they give the same message.
    const auto is = [&](const std::string& id, FighterData::Kind kind) {
        const FighterData* f = FighterData::Find(id, ctx.registry());
        return f && f->kind == kind;
    };
    // Goes on after a bad entry, so one load reports all the wrong names. Positions count from 0:
    // an enemy \"grunt\" in second place is reported as [1].
    for (std::size_t i = 0; i < d.team.size(); ++i)
        if (!is(d.team[i], FighterData::Kind::PLAYER))
            ctx.Error("team", "[" + std::to_string(i) + "] \"" + d.team[i] + "\" is not a klonder");
    for (std::size_t i = 0; i < d.roster.size(); ++i)
        if (!is(d.roster[i], FighterData::Kind::ENEMY))
            ctx.Error("roster", "[" + std::to_string(i) + "] \"" + d.roster[i] + "\" is not an enemy");
}

}  // namespace

const EndlessSceneData* EndlessSceneData::Find(std::string_view id) {
    return engine::DataRegistry::Main().Find<EndlessSceneData>(kType, id);
}

void EndlessSceneData::Register(engine::DataRegistry& registry) {
    registry.RegisterType<EndlessSceneData>(kType, "stages/endless.json", "endlessScenes", &Parse, &Link);
}

EndlessSpawner* EndlessScene::Assemble(ArenaScene& arena, const EndlessSceneData& data) {
    ArenaOptions options;
    options.team = data.team;
    options.klonderPosition = data.klonderPosition;
    options.areaCenter = data.playAreaCenter;
    options.areaSize = data.playAreaSize;
    // The arena places no enemies itself; they come from the spawner added below.
    options.enemyPositions.clear();
    options.enemiesDecide = true;
    options.walls = false;  // the enemies walk in from beyond the sides
    arena.Assemble(options);
    auto* spawner = engine::GameObject::Create("Endless Spawner")->AddComponent<EndlessSpawner>();
    spawner->spawnRoster = data.roster;
    spawner->spawnBorder = data.spawnBorder;
    return spawner;
}

void EndlessScene::BuildScene(engine::Scene) {
    std::string errors;
    if (!ArenaScene::LoadDesignData(&errors)) {
        engine::Log::Error("Endless: the design data is broken: " + errors);
        return;
    }
    // The record is looked up by the scene's own name, so its id in the data has to match
    // kSceneName.
    const EndlessSceneData* data = EndlessSceneData::Find(EndlessSceneData::kSceneName);
    if (!data) {
        engine::Log::Error(std::string("Endless: no endlessScene record \"") + EndlessSceneData::kSceneName +
                           "\" in data/stages/endless.json");
        return;
    }
    ArenaScene arena;
    Assemble(arena, *data);
    // An event system that is already there is kept, and one is made only when none exists.
    if (!engine::EventSystem::current())
        engine::GameObject::Create("Event System")->AddComponent<engine::EventSystem>();
    // Additive loading keeps the arena just built, which a replacing load would throw away. A
    // screen that is not registered is skipped and the fight goes on without it.
    for (const char* screen :
         {GlobalConstants::SCENE_NAME_BATTLE_SCREEN, GlobalConstants::SCENE_NAME_GAME_OVER})
        if (engine::SceneManager::IsRegistered(screen))
            engine::SceneManager::LoadScene(screen, engine::LoadSceneMode::Additive);
    engine::Log::Info("Endless: enemies keep coming until the last klonder falls");
}
