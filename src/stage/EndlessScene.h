#pragma once
#include <string>
#include <vector>

#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
class Scene;
}  // namespace engine

class ArenaScene;
class EndlessSpawner;

// The endless stage as design data (data/stages/endless.json, type "endlessScene", section
// "endlessScenes"; the scene plays the record "Endless"):
//
//   { "id": "Endless", "team": ["tavrin", "mayor"], "klonderPosition": [0, 0],
//     "playArea": { "center": [0, 0], "size": [16, 6] }, "roster": ["grunt", "brute"],
//     "spawnBorder": 2 }
//
// The team are klonders and the roster enemies (data/combat/fighters.json); the play area and a
// roster of at least one are required.
struct EndlessSceneData {
    static constexpr const char* kType = "endlessScene";
    static constexpr const char* kSceneName = "Endless";

    std::string id;
    std::vector<std::string> team;
    engine::Vector2 klonderPosition;
    engine::Vector2 playAreaCenter;
    engine::Vector2 playAreaSize;
    std::vector<std::string> roster;
    float spawnBorder = 2.0f;

    static const EndlessSceneData* Find(std::string_view id);
    static void Register(engine::DataRegistry& registry);
};

// `--scene Endless`: the arena's fight (play area, camera, team, battle screen) with no enemies of
// its own, an endless spawner of the record's roster, the kill count in the HUD and the
// game-over screen, which shows the final count when the last klonder falls.
class EndlessScene {
public:
    static void BuildScene(engine::Scene scene);
    // The fight of the record (the arena's, without walls and enemies) and its spawner, into the
    // scene being built; the spawner it added.
    static EndlessSpawner* Assemble(ArenaScene& arena, const EndlessSceneData& data);
};
