#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace app {

// The command line of `klonders`.
struct AppOptions {
    bool headless = false;
    int windowWidth = 540, windowHeight = 960;
    bool sizeGiven = false;  // without --size the window is half the device's screen
    int frames = -1;         // headless: stop after this many frames (-1: not set)
    double seconds = -1;     // headless: stop after this much game time (-1: not set)
    std::string inputFile;
    std::string screenshotFile;
    double screenshotAt = -1;  // seconds of game time; -1: the last frame
    std::optional<int> seed;
    std::string dataDir;        // the player's data folder; empty: the default
    std::string designDataDir;  // data/; empty: the build's
    std::string scene;          // first scene; empty: "Initialization" when the game has it, else the demo
    std::string stage;          // --stage: a stage record id to start with the starting klonder
    int difficulty = 0;         // --difficulty: EASY 0 or HARD 2
    bool difficultyGiven = false;
    std::string arena;                      // --scene Arena's setup (data/arena.json); empty: today's fight
    std::string deviceProfile;              // empty: settings.json's
    int quality = -1;                       // 0..4; -1: the device's
    std::optional<platform::DateTime> now;  // the device clock's start; none: the real clock
    bool verbose = false;                   // info log lines too
    bool help = false;

    // The default run length of a headless run that names neither --frames nor --seconds.
    static constexpr double kDefaultHeadlessSeconds = 5.0;

    // Parses argv (without the program name). Returns the error message when the line is wrong.
    static std::optional<std::string> Parse(const std::vector<std::string>& args, AppOptions& out);
    static std::string Usage();
};

}  // namespace app
