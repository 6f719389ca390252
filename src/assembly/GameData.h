#pragma once
#include <string>
#include <vector>

#include "engine/data/DataErrors.h"

namespace engine {
class DataRegistry;
}

// Every design-data record type of the game, in one place: the boot and the app's start-up
// check register the same types, so a file that loads in one loads in the other.
class GameData {
public:
    static void RegisterTypes(engine::DataRegistry& registry);
    // After a successful load: sorting layers in force, effect and projectile templates
    // registered, the quality levels taken.
    static void Apply(const engine::DataRegistry& registry);
    // Whether `registry` holds a clean load of every type RegisterTypes registers.
    static bool Loaded(const engine::DataRegistry& registry);

    // The start-up check of a whole design-data folder: registers the types on `registry`, loads
    // `dataDir` into it and applies it, then checks what the registry does not read: the
    // localisation (every enabled language has its terms file; a terms file is an object of
    // texts), every other .json file (it must at least parse), that animation events name methods
    // some component declares, the campaign's cross-references (CampaignChecks.h), and that
    // the records named in MissingRecords exist. Every complaint is logged as
    // an error line ("Design data: file: record "id", field "path": message") and returned.
    static engine::DataErrors Check(const std::string& dataDir, engine::DataRegistry& registry);
    // The records the game needs by name that `registry` lacks, one line each naming the file
    // and the record (empty when none is missing).
    static std::vector<std::string> MissingRecords(const engine::DataRegistry& registry);
    // Every .json file under `dataDir`, as paths relative to it, sorted.
    static std::vector<std::string> JsonFiles(const std::string& dataDir);
};
