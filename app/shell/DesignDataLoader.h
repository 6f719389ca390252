#pragma once
#include <string>
#include <vector>

namespace engine {
class DataRegistry;
}

namespace app {

// Loads the design data (data/) at start-up and checks it whole: the generic registry's types
// (sprites, sorting layers, audio, sounds, effects, animation, curves), the game's own files
// (settings.json, quality.json, items.json, stages.json, klonders.json), the localisation files, and the references between
// them (fighters, attacks, movements, flair, bursts, hit sparks and damage texts among the
// registry's types). Files no loader knows are parsed as JSON at least. Every complaint is an error line
// naming the file, the record and the field; start-up stops when there is any.
class DesignDataLoader {
public:
    // Every design-data type the game knows, on `registry`.
    static void RegisterTypes(engine::DataRegistry& registry);

    struct Result {
        std::vector<std::string> problems;  // one line each, as logged
        std::vector<std::string> files;     // every .json file under the folder, relative, sorted
        bool ok() const { return problems.empty(); }
    };
    // Registers the types on `registry`, loads `dataDir` into it, puts the engine's settings in
    // force (sorting layers) and runs every other loader and check.
    static Result LoadAll(const std::string& dataDir, engine::DataRegistry& registry);
};

}  // namespace app
