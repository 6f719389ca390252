#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/items/ItemCatalogue.h"
#include "hub/CharacterSelectData.h"
#include "hub/StageInfo.h"

// The design data the first scenes are built from: the item catalogue (data/items.json), the
// stages (data/stages.json) and the klonders (data/klonders.json), with the records the title
// routes to. Loaded once at start; the scene builders hand out pointers into it. A bad file
// loads nothing of that file: every problem is logged naming the file, the record and the field.
//
// stages.json:   { "ftuxStage": "<id>", "firstLevelStage": "<id>", "stages": [ { "id": ...,
//                  "chapterNumber", "stageNumber", "isEvent", "eventName", "isTutorial",
//                  "easyLevel" | "mediumLevel" | "hardLevel": { "level", "isUnlocked",
//                  "stageSceneName", "reward": { "item": <item id>, "amount" } } } ] }
// klonders.json: { "startingKlonder": <id>, "klonders": [ { "id", "characterName", "largePortrait",
//                  "tansan": <item id>, "orb": <item id>, "startingLevel", "startingLevelCap",
//                  "alwaysUnlocked" } ] }
class SceneData {
public:
    struct StageRecord {
        std::string id;
        std::unique_ptr<StageInfo> info;
    };

    // The game's copy, filled by Load.
    static SceneData& Main();

    // Items first (stages and klonders name items). True when all three files loaded cleanly.
    bool Load(const std::string& dataDir);
    bool loaded() const { return loaded_; }
    void Clear();

    bool LoadStagesJson(const nlohmann::json& root, const std::string& file);
    bool LoadKlondersJson(const nlohmann::json& root, const std::string& file);

    ItemCatalogue items;
    std::vector<StageRecord> stages;
    std::vector<std::unique_ptr<CharacterSelectData>> klonders;

    StageInfo* ftuxStage = nullptr;        // the tutorial stage
    StageInfo* firstLevelStage = nullptr;  // the first story stage
    CharacterSelectData* startingKlonder = nullptr;

    StageInfo* FindStage(const std::string& id) const;
    CharacterSelectData* FindKlonder(int id) const;
    // Every scene name the stage records name, in record order, without repeats.
    std::vector<std::string> StageSceneNames() const;

    const std::vector<std::string>& Errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
    bool loaded_ = false;
};
