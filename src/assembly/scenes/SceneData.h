#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/items/ItemCatalogue.h"
#include "hub/Campaign.h"
#include "hub/CharacterSelectData.h"

namespace engine {
class DataRegistry;
}

// The design records of the stages (data/stages.json) and the klonders (data/klonders.json):
//
// stages.json:   { "ftuxStage": "<id>", "firstLevelStage": "<id>", "stages": [ the stage records
//                  of Campaign (hub/Campaign.h) ] }
// klonders.json: { "startingKlonder": <id>, "klonders": [ { "id": <whole number>, "characterName",
//                  "largePortrait", "tansan": <item id>, "orb": <item id>, "startingLevel",
//                  "startingLevelCap", "alwaysUnlocked" } ] }
//
// Rewards and materials are items by id; the scene data makes the game's objects from these.
struct StageRoutesData {  // stages.json's own record
    std::string ftuxStage, firstLevelStage;
};
struct KlonderData {
    CharacterSelectData klonder;  // without its items
    int tansan = -1, orb = -1;    // item ids; -1 for none
};
struct KlonderRosterData {  // klonders.json's own record
    int startingKlonder = -1;
};

// The objects the first scenes are built from: the item catalogue, the campaign and the klonders,
// with the records the title routes to. Made once from the loaded design data; the scene builders
// hand out pointers into it, and the game changes them at run time (completion, saved records).
class SceneData {
public:
    static constexpr const char* kStageType = Campaign::kStageType;
    static constexpr const char* kStageRoutesType = "stageRoutes";
    static constexpr const char* kStageRoutesId = "routes";
    static constexpr const char* kKlonderType = "klonder";
    static constexpr const char* kKlonderRosterType = "klonderRoster";
    static constexpr const char* kKlonderRosterId = "roster";

    // The items (ItemCatalogue::Register), stages (Campaign::RegisterStages) and klonders.
    static void Register(engine::DataRegistry& registry);

    // The game's copy, filled by Take.
    static SceneData& Main();

    // Makes everything from a registry whose last load was clean. False (and empty) otherwise.
    bool Take(const engine::DataRegistry& registry);
    bool loaded() const { return loaded_; }
    void Clear();

    ItemCatalogue items;
    Campaign campaign;  // the stages, and the chapters when their records are registered
    std::vector<std::unique_ptr<CharacterSelectData>> klonders;

    StageInfo* ftuxStage = nullptr;        // the tutorial stage
    StageInfo* firstLevelStage = nullptr;  // the first story stage
    CharacterSelectData* startingKlonder = nullptr;

    StageInfo* FindStage(const std::string& id) const;
    CharacterSelectData* FindKlonder(int id) const;
    // Every scene name the stage records name, in record order, without repeats.
    std::vector<std::string> StageSceneNames() const;

private:
    bool loaded_ = false;
};
