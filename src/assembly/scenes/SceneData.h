#pragma once
#include <memory>
#include <string>
#include <vector>

#include "economy/ItemCatalogue.h"
#include "economy/PremiumShopCatalogue.h"
#include "economy/TokenShopCatalogue.h"
#include "hub/Campaign.h"
#include "hub/CharacterSelectDataRecords.h"

namespace engine {
class DataRegistry;
}

// The design records of the stages (data/stages.json) and the klonders (data/klonders.json):
//
// stages.json:   { "ftuxStage": "<id>", "firstLevelStage": "<id>", "stages": [ the stage records
//                  of Campaign (hub/Campaign.h) ] }
// klonders.json: the roster, read by KlonderRecords (hub/CharacterSelectDataRecords.h).
//
// Rewards and materials are items by id; the scene data makes the game's objects from these.
struct StageRoutesData {  // stages.json's own record
    std::string ftuxStage, firstLevelStage;
};

// The objects the first scenes are built from: the item catalogue, the campaign and the klonders,
// with the records the title routes to. Made once from the loaded design data; the scene builders
// hand out pointers into it, and the game changes them at run time (completion, saved records).
class SceneData {
public:
    static constexpr const char* kStageType = Campaign::kStageType;
    static constexpr const char* kStageRoutesType = "stageRoutes";
    static constexpr const char* kStageRoutesId = "routes";

    // The items (ItemCatalogue::Register), stages (Campaign::RegisterStages) and klonders.
    static void Register(engine::DataRegistry& registry);

    // The game's copy, filled by Take.
    static SceneData& Main();

    // Makes everything from a registry whose last load was clean. False (and empty) otherwise.
    bool Take(const engine::DataRegistry& registry);
    bool loaded() const { return loaded_; }
    void Clear();

    ItemCatalogue items;
    PremiumShopCatalogue premiumShop;  // data/premium_shop.json
    TokenShopCatalogue tokenShop;      // data/token_shop.json
    Campaign campaign;                 // the stages, and the chapters when their records are registered
    std::vector<std::unique_ptr<CharacterSelectData>> klonders;

    StageInfo* ftuxStage = nullptr;        // the tutorial stage
    StageInfo* firstLevelStage = nullptr;  // the first story stage
    CharacterSelectData* startingKlonder = nullptr;
    int klonderLevelCap = 120;  // the roster's, with its cost curves
    KlonderCostCurves klonderCostCurves;

    StageInfo* FindStage(const std::string& id) const;
    CharacterSelectData* FindKlonder(int id) const;
    // Every scene name the stage records name, in record order, without repeats.
    std::vector<std::string> StageSceneNames() const;

private:
    bool loaded_ = false;
};
