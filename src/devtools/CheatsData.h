#pragma once
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {
class DataRegistry;
}

// The cheat menu's bindings (design data, data/devtools/cheats.json):
//
//   { "chords":  [ { "id": "complete_stage", "keys": ["LeftShift", "C"], "actions": ["CompleteStage"] } ],
//     "buttons": [ { "id": "add_coins", "label": "Add 1000 Coins", "action": "AddCoins", "panel": "mainMenu" } ] }
//
// Keys are key names (engine::KeyCodeFromName); actions are the cheat menu's. A chord needs at
// least one key: an empty one would fire on every frame. A button sits in the "ingame" panel (the
// running stage) or the "mainMenu" panel (the hub and the save).
struct CheatChordData {
    std::string id;
    std::vector<engine::KeyCode> keys;
    std::vector<std::string> actions;
};

struct CheatButtonData {
    enum class Panel { INGAME, MAIN_MENU };
    std::string id;
    std::string label;
    std::string action;
    Panel panel = Panel::MAIN_MENU;
};

struct CheatsData {
    static void Register(engine::DataRegistry& registry);
    // In file order; empty before the design data is loaded.
    static std::vector<const CheatChordData*> Chords(const engine::DataRegistry& registry);
    static std::vector<const CheatButtonData*> Buttons(const engine::DataRegistry& registry);
};
