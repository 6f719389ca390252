#pragma once

namespace engine {
class DataRegistry;
}

// Every design-data record type of the game, in one place: the boot and the app's start-up
// check register the same types, so a file that loads in one loads in the other.
class GameData {
public:
    static void RegisterTypes(engine::DataRegistry& registry);
    // After a successful load: sorting layers in force, effect and projectile templates registered.
    static void Apply(const engine::DataRegistry& registry);
};
