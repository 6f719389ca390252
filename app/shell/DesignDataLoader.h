#pragma once
#include <string>
#include <vector>

namespace engine {
class DataRegistry;
}

namespace app {

// Loads the design data (data/) at start-up and checks it whole (GameData::Check): every record
// type of the game through the registry, with the references between records, then the files
// the registry does not read (the localisation; anything else must parse as JSON). Every
// complaint is an error line naming the file, the record and the field; start-up stops when
// there is any.
class DesignDataLoader {
public:
    struct Result {
        std::vector<std::string> problems;  // one line each, as logged
        std::vector<std::string> files;     // every .json file under the folder, relative, sorted
        bool ok() const { return problems.empty(); }
    };
    // Registers the types on `registry`, loads `dataDir` into it, puts it in force (sorting
    // layers, templates, quality levels) and runs every other check.
    static Result LoadAll(const std::string& dataDir, engine::DataRegistry& registry);
};

}  // namespace app
