#pragma once
#include <string>

// The game's entry for the app, the tests and the tools:
//
//     if (!Game::RegisterScenes()) return 1;  // broken design data: every problem was logged
//     Game::Boot();                            // "Initialization", then the engine's frames
class Game {
public:
    // The design data the scenes are built from: every type of GameData into
    // engine::DataRegistry::Main(), then the items, stages and klonders made from it into
    // SceneData::Main(). False, with every problem logged naming its file, record and field, when
    // a file is broken.
    static bool LoadDesignData();
    static bool LoadDesignData(const std::string& dataDir);
    // The registry holds a clean load of every type of the game, and the scene data was made.
    static bool designDataLoaded();

    // Registers every scene, loading first whatever design data is not loaded yet (an app that
    // loaded the registry itself keeps its records). False when the data is broken (nothing is
    // registered then).
    static bool RegisterScenes();

    // Loads build index 0, "Initialization", alone, and from then on logs each scene that loads.
    static void Boot();
};
