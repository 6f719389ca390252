#pragma once
#include <string>
#include <vector>

#include "combat/hits/AttackHitValues.h"
#include "engine/util/Math.h"

namespace engine {
class DataRegistry;
}

// One stage scene as design data (data/stages/<scene>.json, one record whose id is the scene's
// name, as the stage records of stages.json name it):
//
//   { "stageScenes": [ { "id": "Stage 1-1", "cameraSize": 5,
//       "backgrounds": [ { "color": "#304050", "center": [0, 0], "size": [60, 14],
//                          "parallax": [0.5, 0], "order": -10 } ],
//       "sections": [ { "playerStart": [-7, 0],
//           "cameraArea": { "center": [0, 0], "size": [24, 12] },
//           "areas": [ { "region": { "center": [-4, 0], "size": [10, 6] },
//                        "bounds": { "center": [-4, 0], "size": [10, 6] }, "boss": false,
//                        "tutorialArea": "tutorial 1-1",
//                        "enemies": [ { "fighter": "grunt", "position": [-1, 0], "facing": "LEFT",
//                                       "addLevel": 0 } ],
//                        "waves": [ { "enemies": [ <enemy>, ... ] }, ... ] } ],
//           "exit": { "position": [11, 0], "size": [1, 6], "direction": "RIGHT",
//                     "signal": "EXIT" } } ] } ] }
//
// Sections may hold props: { "kind": "SPIKES", "position": [2, -1], "size": [1.5, 0.6],
// "onDuration": 2, "offDuration": 3, "delay": 0 }, { "kind": "BOX", "position": [x, y], "item": "pipe" },
// { "kind": "ITEM", "position": [x, y], "item": "bat" }, { "kind": "OBSTACLE", "position": [x, y] },
// { "kind": "OBSTACLE_REMOVER", "position": [x, y], "size": [1, 6] },
// { "kind": "ITEMS_SPAWNER", "items": ["pipe", "heal"], "spawnThreshold": 3 },
// { "kind": "MINE", "position": [x, y] } (the enemies' proximity mine),
// { "kind": "HAZARD", "position": [x, y], "size": [1, 1], "delay": 0 } (its clip times the hits),
// and "placedItems":
// ["pipe"] to hide in its boxes at random. The scene's "items" name the pick-ups: { "id": "pipe",
// "label": "Pipe", "sprite": "item_pipe", "color": "#a0a0b0", "durability": 5, "heal": false, "healPercent": 0.5,
// "swing": { "size": [1.4, 1], "forward": 0.7, "height": 0, "power": 150 }, "throw": { ... },
// "throwDistance": 4, "throwDuration": 0.5 }.
// A boss's intro is started by a boss-splash step of the stage's tutorial (data/tutorial/), not by
// "boss". An area's enemies are its objectives; its waves, when given, run as one gauntlet objective
// after them. A tutorial area's name, when given, is the level its analytics report: its start
// when the area opens, its completion or failure after. Every section but the last needs an exit, which leads to the next section.
// With the stage records loaded, every scene file must be played by one of them (and every
// record's scene must have its file: the stage records' own check).
struct StageSceneData {
    static constexpr const char* kType = "stageScene";

    struct Rect {
        engine::Vector2 center;
        engine::Vector2 size;
    };
    enum class Facing { LEFT = 0, RIGHT = 1 };
    enum class Signal { GENERIC = 0, ENTER = 1, EXIT = 2 };
    struct EnemyPlacement {
        std::string fighter;  // a "fighter" record of kind ENEMY
        engine::Vector2 position;
        Facing facing = Facing::LEFT;
        int addLevel = 0;
    };
    struct Area {
        Rect region;               // where the klonder must stand for the area to take over
        Rect bounds;               // the play area
        bool boss = false;         // the boss's area: its dot on the HUD is red
        std::string tutorialArea;  // "" outside the tutorial
        std::vector<EnemyPlacement> enemies;
        std::vector<std::vector<EnemyPlacement>> waves;
    };
    struct Exit {
        engine::Vector2 position;
        engine::Vector2 size{1.0f, 6.0f};
        int direction = 3;  // SectionTransitioner::Direction, RIGHT
        Signal signal = Signal::GENERIC;
    };
    // A pick-up the stage's props use: a weapon (swung until it wears out, thrown) or a heal.
    struct ItemKind {
        std::string id;
        std::string label;
        std::string sprite;  // its look on the floor; a plain box of its colour when none
        engine::Color color{0.8f, 0.8f, 0.8f, 1.0f};
        engine::Vector2 size{0.6f, 0.3f};
        float durability = 20.0f;
        bool heal = false;         // consumed on touch
        float healPercent = 0.5f;  // of the klonder's total HP
        AttackHitValues swing;     // ITEM
        AttackHitValues thrown;    // ITEM_THROW
        float throwDistance = 4.0f;
        float throwDuration = 0.5f;
    };
    enum class PropKind {
        SPIKES = 0,
        BOX = 1,
        ITEM = 2,
        OBSTACLE = 3,
        OBSTACLE_REMOVER = 4,
        ITEMS_SPAWNER = 5,
        MINE = 6,
        HAZARD = 7
    };
    struct Prop {
        PropKind kind = PropKind::BOX;
        engine::Vector2 position;
        engine::Vector2 size{1.0f, 1.0f};
        float onDuration = 1.0f;  // spikes
        float offDuration = 1.0f;
        float delay = 0.0f;
        std::string item;                // a box's drop, or the item placed
        std::vector<std::string> items;  // the spawner's
        int spawnThreshold = 3;
    };
    struct Section {
        engine::Vector2 playerStart;
        Rect cameraArea;
        std::vector<Area> areas;
        bool hasExit = false;
        Exit exit;
        std::vector<Prop> props;
        // Items hidden at random in the section's boxes that hold none (a drop placer).
        std::vector<std::string> placedItems;
    };
    struct Background {
        engine::Color color{0.2f, 0.2f, 0.25f, 1.0f};
        engine::Vector2 center;
        engine::Vector2 size{40.0f, 14.0f};
        engine::Vector2 parallax;  // 0: fixed in the world
        int order = -10;
    };

    std::string id;  // the scene's name
    float cameraSize = 5.0f;
    std::vector<Background> backgrounds;
    std::vector<Section> sections;
    std::vector<ItemKind> items;

    const ItemKind* FindItem(const std::string& itemId) const;

    static void Register(engine::DataRegistry& registry);
};
